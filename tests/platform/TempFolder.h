#pragma once
// A fresh folder per test, used as the data and cache folders, removed afterwards.
#include "engine/io/Files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace engine::testing {

class TempFolderTest : public ::testing::Test {
protected:
    std::filesystem::path root;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "nivetta-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        Folders::SetPersistentDataPath((root / "data").string());
        Folders::SetTemporaryCachePath((root / "cache").string());
        Folders::persistentDataPath();  // creates the folder
        Folders::temporaryCachePath();
    }
    void TearDown() override {
        Folders::ResetOverrides();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
};

}  // namespace engine::testing
