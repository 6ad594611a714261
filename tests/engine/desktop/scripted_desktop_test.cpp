/*
 * Checks a desktop whose dialogs are answered from a queue instead of by a person. Files, cancels
 * and numbers share that one queue, and each dialog takes the entry at its front, while messages
 * and opened links take none. What was shown is also logged as events, stamped with the frame last
 * given to set_frame.
 */
#include "engine/desktop/scripted_desktop.hpp"

#include <gtest/gtest.h>

namespace engine {
namespace {

const std::string level_filter = "level file|*.*lv|old level file|*.dat";

TEST(ScriptedDesktop, AnswersFromTheQueueInOrder) {
    ScriptedDesktop desktop;
    desktop.queue_file("levels/a01.alv");
    desktop.queue_cancel();
    desktop.queue_number(42);
    desktop.queue_file("150");  // text answers reach number prompts too
    desktop.queue_file("many");
    desktop.queue_number(7);    // ... and numbers reach file dialogs as text

    EXPECT_EQ(desktop.open_file(level_filter, ""), "levels/a01.alv");
    EXPECT_EQ(desktop.save_file("World 1|*.alv", "a01.alv"), std::nullopt);
    EXPECT_EQ(desktop.get_number("how many?", 0), 42);
    EXPECT_EQ(desktop.get_number("how many?", 0), 150);
    // The text `many` is used up although it gives no number, so the next dialog gets the 7.
    EXPECT_EQ(desktop.get_number("how many?", 0), std::nullopt);  // not a number: cancelled
    EXPECT_EQ(desktop.open_file(level_filter, ""), "7");
    EXPECT_EQ(desktop.queued(), 0u);
}

TEST(ScriptedDesktop, EmptyQueueCancelsDialogsAndConfirmsDefaults) {
    ScriptedDesktop desktop;
    EXPECT_EQ(desktop.open_file(level_filter, ""), std::nullopt);
    EXPECT_EQ(desktop.save_file(level_filter, "x.dat"), std::nullopt);
    EXPECT_EQ(desktop.get_number("how many?", 3), 3);
    desktop.message("hello");  // uses no answer
    // With an answer waiting, a message or a link that took one would bring the count down to 0.
    desktop.queue_file("kept.dat");
    desktop.message("level file does not exist");
    desktop.open_url("https://example.org");
    EXPECT_EQ(desktop.queued(), 1u);
}

TEST(ScriptedDesktop, RecordsEverythingShownWithItsFrame) {
    ScriptedDesktop desktop;
    desktop.set_frame(12);
    desktop.queue_file("d01.dlv");
    desktop.open_file(level_filter, "");
    desktop.set_frame(30);
    desktop.message("MISSING NECESSARY BLOCK");
    desktop.queue_cancel();
    desktop.save_file("World 4|*.dlv", "d02.dlv");
    desktop.get_number("how many?", 0);
    desktop.open_url("https://example.org/more");

    const auto& events = desktop.events();
    // Stops at a wrong count, because the checks below index the events directly.
    ASSERT_EQ(events.size(), 5u);
    const auto expect = [&](std::size_t i, DesktopEventKind kind, int frame, const char* text, const char* def,
                            const char* answer, bool cancelled) {
        // The checks in this lambda fail on the same lines for every event, so the trace adds
        // which one it was.
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, kind);
        EXPECT_EQ(events[i].frame, frame);
        EXPECT_EQ(events[i].text, text);
        EXPECT_EQ(events[i].default_value, def);
        EXPECT_EQ(events[i].answer, answer);
        EXPECT_EQ(events[i].cancelled, cancelled);
    };
    expect(0, DesktopEventKind::open_file, 12, "level file|*.*lv|old level file|*.dat", "", "d01.dlv", false);
    expect(1, DesktopEventKind::message, 30, "MISSING NECESSARY BLOCK", "", "", false);
    // A cancelled dialog logs an empty answer, as a message does; only the flag tells them apart.
    expect(2, DesktopEventKind::save_file, 30, "World 4|*.dlv", "d02.dlv", "", true);
    // The queue is empty by now, so the default 0 is confirmed and logged as the answer.
    expect(3, DesktopEventKind::get_number, 30, "how many?", "0", "0", false);
    expect(4, DesktopEventKind::open_url, 30, "https://example.org/more", "", "", false);
    EXPECT_STREQ(desktop_event_name(events[3].kind), "get_number");

    desktop.clear_events();
    EXPECT_TRUE(desktop.events().empty());
}

}  // namespace
}  // namespace engine
