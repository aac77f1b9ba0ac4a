#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Folder for saved progress and downloaded content: the one given with SetPersistentDataPath (the
// app's --data-dir), else $XDG_DATA_HOME/numbloom, else $HOME/.local/share/numbloom. Created on
// demand; a folder that cannot be created is still returned (writers then fail softly).
std::filesystem::path PersistentDataPath();
// An empty path goes back to the environment's folder.
void SetPersistentDataPath(const std::filesystem::path& path);

// Creates the folder if need be and proves it can be written (a file made and removed in it).
// False with the reason in `why` otherwise.
bool PrepareWritableFolder(const std::filesystem::path& folder, std::string& why);

// Replaces `path` as a whole or not at all: writes a temporary file beside it, syncs it and renames
// it over the target, so a crash leaves either the old or the new content. Creates missing folders.
// False (one log line) on failure, with the old file untouched.
bool WriteFileAtomic(const std::filesystem::path& path, std::span<const uint8_t> bytes);
bool WriteFileAtomic(const std::filesystem::path& path, std::string_view bytes);

}  // namespace engine
