#pragma once
// The score submissions a learning-service stand-in stored, in the order they came.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

inline std::vector<nlohmann::json> storedScores(const std::filesystem::path& standInDir) {
    std::vector<nlohmann::json> out;
    std::ifstream in(standInDir / "scores.jsonl");
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) out.push_back(nlohmann::json::parse(line));
    return out;
}
