#include "world/Services.h"

Services::Services(std::unique_ptr<Random> rules_random, Resources resources, UserData user_data)
    : random_(rules_random ? std::move(rules_random) : std::make_unique<Random>()),
      resources_(std::move(resources)),
      user_data_(std::move(user_data)) {}

Services::~Services() = default;
