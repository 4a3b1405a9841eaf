// A small UI scene for the window tests: one 1280x720 canvas and helpers to place widgets.
#pragma once

#include <gtest/gtest.h>

#include "engine/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"

struct UiScene : ::testing::Test {
    eng::Scene scene;
    eng::SceneObject* canvas = nullptr;
    void SetUp() override {
        canvas = &scene.create("Canvas");
        canvas->add<eng::Canvas>();
    }
    // An element with its top-left corner at (x, y) in canvas units.
    eng::SceneObject& element(const char* name, float x, float y, float w, float h, eng::SceneObject* parent = nullptr) {
        auto& o = scene.create(name, parent ? parent : canvas);
        o.add<eng::RectTransform>().place({0, 0}, {x, y}, {w, h}, {0, 0});
        return o;
    }
    eng::Image& image(const char* name, float x, float y, float w, float h, eng::SceneObject* parent = nullptr) {
        return element(name, x, y, w, h, parent).add<eng::Image>();
    }
};
