// The yes/no confirmation dialog. It freezes the scene behind it (its
// opener has already done so), answers to touch areas under "Yes" and "No",
// to the Y and U keys and to the back key, and on yes runs its action:
// leave the level for the menus, start the level over with no blocks, or
// erase all progress.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "engine/input/input.hpp"
#include "engine/runtime/instance.hpp"

namespace game {

class ini;

class mooquestion : public engine::Instance {
public:
    void on_create() override;
    void on_destroy() override;
    void on_step() override;
    void on_draw(engine::DrawList&) override {}
    void on_draw_gui(engine::DrawList& list) override;
    void write_fields(nlohmann::json& out) const override;

    // Puts the dialog and the touch areas of its two choices where the
    // current GUI layer has them (at creation, and again when it changes).
    void lay_out();

    std::string title, text;
    std::string action;  // "gotomenu", "clear" or "reset"
    std::string op1, op2;
    double mxpos = 0, mypos = 0;  // GUI position of pointer 0's latest press
    engine::VirtualKey key1, key2;
    int showguiold = 1;
    // Keyboard and gamepad: 0 nothing highlighted, 1 "Yes", 2 "No".
    int focus = 0;

private:
    void confirm();
    void cancel();
    // The highlight: left and right choose, Enter or the south button answers.
    bool focus_step();
};

// Opens the dialog over the scene, as the root, unless one is open already.
void show_dialogue(engine::World& world, const std::string& title, const std::string& text,
                   const std::string& action);

// A press must end within this many GUI pixels of where it began to answer.
inline constexpr double kDialogTapSlop = 16;

}  // namespace game
