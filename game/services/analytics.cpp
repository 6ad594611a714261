/*
 * Keeps one analytics service for the whole process behind free functions: init builds it from the
 * settings file, the send calls forward to it and shutdown destroys it. The switch counts twice,
 * since init fixes it into the service and each send tests it again. Turning it on after a
 * disabled init therefore records nothing until init runs again.
 */
#include "game/services/analytics.hpp"

#include <memory>

#include "engine/runtime/world.hpp"
#include "engine/storage/ini_file.hpp"
#include "game/core/globals.hpp"
#include "game/game.hpp"
#include "game/services/analytics_service.hpp"

namespace game {

namespace {

constexpr int kIos = 3;

std::unique_ptr<AnalyticsService>& service() {
    static std::unique_ptr<AnalyticsService> s;
    return s;
}

}  // namespace

AnalyticsService* analytics_service() { return service().get(); }

void kiv_analytics_init(engine::World& world) {
    const engine::IniFile settings = engine::IniFile::load(save_path("analytics.ini"));
    const char* key = config().platform == kIos ? "tracking_id_ios" : "tracking_id";
    const std::string id = settings.read_string("Analytics", key, "");
    const bool disabled = globals().KIV_ANALYTICS_ENABLED != 1;
    // The old service must go first: assignment alone would construct the new one, with its own
    // writer thread, while the old one was still running.
    service().reset();  // a restarted run starts the service again
    service() = std::make_unique<AnalyticsService>(save_path("analytics.jsonl"), id, disabled);
    world.log().line("ANALYTICS STARTED -- TRACKING ID: " + (id.empty() ? std::string("(none)") : id) +
                     (disabled ? " (disabled)" : ""));
}

void kiv_analytics_send_event_ext(const std::string& category, const std::string& action,
                                  const std::string& label, double value) {
    if (globals().KIV_ANALYTICS_ENABLED != 1 || !service()) return;
    service()->send_event(category, action, label, value);
}

void kiv_analytics_send_screen_view(const std::string& name) {
    if (globals().KIV_ANALYTICS_ENABLED != 1 || !service()) return;
    service()->send_screen_view(name);
}

void kiv_analytics_shutdown() { service().reset(); }

}  // namespace game
