#pragma once
#include <any>
#include <string>

#include "engine/Event.hpp"

// The game's own event: always bubbles, carries an optional param.
class GameEvent : public engine::Event {
public:
    explicit GameEvent(const std::string& type, std::any param = {})
        : engine::Event(type, true), param(std::move(param)) {}
    std::any param;
    static inline const std::string DIE = "die";
    static inline const std::string END_GAME = "end";
};
