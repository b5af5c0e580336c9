#include "support/WorldFixture.h"

WorldFixture::WorldFixture(std::uint64_t seed) {
    auto random = std::make_unique<ScriptedRandom>(seed);
    random_ = random.get();
    services_ = std::make_unique<Services>(std::move(random), Resources(QStringLiteral(OSTREVANE_SOURCE_DIR)),
                                           UserData(user_dir_.path()));
    services_->log().set_echo(false);
    services_->log().set_capture(true);
}
