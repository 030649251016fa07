#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/app/Harness.h"
#include "platform/art/Library.h"
#include "platform/display/Stage.h"
#include "platform/io/Files.h"
#include "platform/render/Image.h"
#include "platform/sound/Mixer.h"
#include "src/student/kit/KitClasses.h"

// The kit's art as a module carries it, on a headless 1024 x 768 stage on virtual time.
class KitFixture : public ::testing::Test {
protected:
    KitFixture() {
        library = tq::Library::parse(tq::readFile(KIT_ART_FILE).value_or(""));
        practice::registerKitClasses(*library);
        tq::Mixer::get().closeDevice();
        std::filesystem::create_directories(KIT_SHOT_DIR);
    }
    ~KitFixture() override { tq::Mixer::get().stopAll(); }

    template <class T>
    std::shared_ptr<T> place(const std::string& symbol, double x, double y, const std::string& name = "") {
        auto object = library->create<T>(symbol);
        if (!object) return object;
        object->setName(name);
        object->setX(x);
        object->setY(y);
        harness.stage().addChild(object);
        return object;
    }

    // A screenshot of the stage, kept in the build's shot folder for a person to look at.
    tq::Image shot(const std::string& name) {
        const std::string path = std::string(KIT_SHOT_DIR) + "/" + name + ".png";
        EXPECT_TRUE(harness.screenshot(path));
        return tq::Image::loadPng(path);
    }

    tq::Harness harness{1024, 768};
    std::shared_ptr<tq::Library> library;
};
