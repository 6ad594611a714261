// Desktop services on a real desktop. File dialogs and the number prompt
// use zenity or kdialog when one is installed (found on PATH at start-up),
// else a small prompt window of our own; message boxes use SDL's; web pages
// open in the user's browser. Also where the per-user save area lies.
#pragma once

#include "engine/desktop/desktop_services.hpp"
#include "engine/desktop/dialog_commands.hpp"

#include <optional>
#include <string>

struct SDL_Window;

namespace engine {

class NativeDesktop final : public DesktopServices {
public:
    // `parent` (may be null) is the game window message boxes belong to.
    explicit NativeDesktop(SDL_Window* parent = nullptr);

    std::optional<std::string> open_file(const std::string& filter, const std::string& default_name) override;
    std::optional<std::string> save_file(const std::string& filter, const std::string& default_name) override;
    void message(const std::string& text) override;
    std::optional<double> get_number(const std::string& prompt, double default_value) override;
    void open_url(const std::string& url) override;

private:
    std::optional<std::string> file_dialog(FileDialogKind kind, const std::string& filter,
                                           const std::string& default_name);

    SDL_Window* parent_;
    std::optional<DialogTool> tool_;  // nothing: use the prompt window
};

// The per-user folder for settings and progress (SDL's preference path for
// this game, created if needed), ending in a separator. Falls back to
// $HOME/.local/share/blockwright/ and, without a home, the working directory.
std::string pref_path();

}  // namespace engine
