// The headless dump's instance boxes: a widget's box is where it can be
// pressed, in the coordinates of its layer; things without a shape have none.
#include <gtest/gtest.h>

#include "engine/backends/headless/dump.hpp"
#include "support/game_fixture.hpp"

namespace {

const nlohmann::json* by_id(const nlohmann::json& dump, engine::InstanceId id) {
    for (const auto& i : dump["instances"])
        if (i["id"] == id) return &i;
    return nullptr;
}

TEST(Dump, BoundingBoxFollowsImageScaleAndPosition) {
    testing_support::GameFixture game;
    engine::World& w = game.world;
    engine::Instance* b = w.create("moobutton", 100, 50);
    ASSERT_NE(b, nullptr);
    b->set_sprite(w.sprites().find("ssback"));  // 40 x 40, origin at its top-left corner
    engine::Instance* scaled = w.create("moobutton", 10, 20);
    scaled->set_sprite(w.sprites().find("ssback"));
    scaled->set_scale(0.5, 0.5);

    const nlohmann::json d = engine::make_dump(w, {}, false);
    // The box is the mask's (the disc inside the 40 x 40 image), placed,
    // and scaled with the button.
    auto within = [](const nlohmann::json& box, double l, double t, double r, double b) {
        return box.size() == 4 && box[0] >= l && box[1] >= t && box[2] <= r && box[3] <= b && box[0] < box[2] &&
               box[1] < box[3];
    };
    const nlohmann::json& big = by_id(d, b->id())->at("bbox");
    const engine::Rect r = b->bbox();
    EXPECT_EQ(big, nlohmann::json::array({r.left, r.top, r.right, r.bottom}));
    EXPECT_TRUE(within(big, 100, 50, 139, 89)) << big;
    const nlohmann::json& small = by_id(d, scaled->id())->at("bbox");
    EXPECT_TRUE(within(small, 10, 20, 29, 39)) << small;
    EXPECT_NEAR(small[2].get<double>() - small[0].get<double>(), (big[2].get<double>() - big[0].get<double>()) / 2,
                1.5);
    // The root has no image: no box.
    EXPECT_TRUE(d["instances"][0]["bbox"].is_null());
}

TEST(Dump, VirtualKeysAreListedWithTheirAreaAndKey) {
    testing_support::GameFixture game;
    engine::World& w = game.world;
    const std::size_t before = w.input().virtual_keys().size();
    engine::VirtualKey k = w.input().add_virtual_key(40, 120, 80, 48, 89);
    const nlohmann::json d = engine::make_dump(w, {}, false);
    ASSERT_EQ(d["virtual_keys"].size(), before + 1);
    const nlohmann::json& j = d["virtual_keys"].back();
    EXPECT_EQ(j["id"], k.id());
    EXPECT_EQ(j["code"], 89);
    EXPECT_EQ(j["bbox"], nlohmann::json::array({40, 120, 120, 168}));
    k.reset();
    EXPECT_EQ(engine::make_dump(w, {}, false)["virtual_keys"].size(), before);
}

}  // namespace
