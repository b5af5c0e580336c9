/*
 * Plays the interface's click, open and close sounds through a pool of voices. The constructor
 * looks the files up once and fills the pool. Each sound then takes the voice at next_ and moves
 * next_ on, wrapping round at the pool's size.
 */
#include "ui/UISound.h"

#include <QAudio>
#include <QSoundEffect>
#include <QUrl>

#include "engine/Resources.h"

namespace {

class EffectPlayer : public SoundPlayer {
public:
    void play(const QString& path, double volume_db) override {
        const QUrl url = QUrl::fromLocalFile(path);
        // Decoded sounds are shared between effects; only a change of sound
        // costs a (cached) reload.
        if (effect_.source() != url) effect_.setSource(url);
        // -6 dB comes out at about 0.5 on the linear scale that setVolume() expects.
        const double linear = QAudio::convertVolume(volume_db, QAudio::DecibelVolumeScale,
                                                    QAudio::LinearVolumeScale);
        effect_.setVolume(static_cast<float>(linear));
        effect_.stop();
        effect_.play();
    }

private:
    QSoundEffect effect_;
};

}  // namespace

UISound::UISound(const Resources& resources, PlayerFactory factory) {
    auto found = [&](const QString& name) {
        return resources.exists(name) ? resources.path(name) : QString();
    };
    click_ = found(CLICK);
    open_ = found(OPEN);
    close_ = found(CLOSE);
    if (!factory) {
        factory = [] { return std::make_unique<EffectPlayer>(); };
        for (const QString& path : {click_, open_, close_}) {
            if (path.isEmpty()) continue;
            auto effect = std::make_unique<QSoundEffect>();
            effect->setSource(QUrl::fromLocalFile(path));
            loaded_.push_back(std::move(effect));
        }
    }
    players_.reserve(PLAYER_POOL_SIZE);
    for (int i = 0; i < PLAYER_POOL_SIZE; ++i) players_.push_back(factory());
}

// Defined here because the header only declares QSoundEffect, and the unique_ptrs in loaded_ need
// the full type to delete it.
UISound::~UISound() = default;

void UISound::play_click() { play(click_); }
void UISound::play_open() { play(open_); }
void UISound::play_close() { play(close_); }

// A missing sound returns before next_ moves, so it uses up no voice.
void UISound::play(const QString& path) {
    if (path.isEmpty()) return;
    SoundPlayer* player = players_[static_cast<std::size_t>(next_)].get();
    next_ = (next_ + 1) % PLAYER_POOL_SIZE;
    if (player) player->play(path, sfx_volume_db);
}
