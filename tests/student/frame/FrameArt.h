/*
 * Builds the symbol library from which the frame tests create their views, with the kit's classes,
 * the loading view and the end view bound before it is returned.
 */
#pragma once
// The frame's art with the kit's merged in, as a practice module's build merges them.
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/art/Library.h"
#include "platform/io/Files.h"
#include "src/model/Loading.h"
#include "src/student/MenuEnd.h"
#include "src/student/kit/KitClasses.h"

inline std::shared_ptr<tq::Library> frameArt() {
    auto frame = nlohmann::json::parse(tq::readFile(PRACTICE_FRAME_ART).value());
    const auto kit = nlohmann::json::parse(tq::readFile(PRACTICE_KIT_ART).value());
    // Assigning by key means that for a name in both files the kit's symbol replaces the frame's.
    for (const auto& [name, symbol] : kit["symbols"].items()) frame["symbols"][name] = symbol;
    auto library = tq::Library::parse(frame.dump());
    practice::registerKitClasses(*library);
    library->registerClass<practice::Loading>("Loading");
    library->registerClass<practice::MenuEnd>("MenuEnd");
    return library;
}
