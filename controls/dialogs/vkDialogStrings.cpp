/*
 * Holds one process-wide table of dialog texts indexed by TvkDialogString, copied from the English
 * list on first use. Readers get references into it, and setters overwrite entries in place.
 */
#include "controls/dialogs/vkDialogStrings.h"

#include <array>

namespace vk {

namespace {

// Entries follow the enum's order, since each text is found at the index of its enum value.
constexpr std::array<const char*, std::size_t(TvkDialogString::dsCount)> kEnglish{
    "Warning", "Error", "Information", "Confirm",
    "OK", "Cancel", "&Help", "Create",
    "Color", "Add to custom colors set", "Define colors", "Main palette :", "Additional colors :",
    "Red :", "Green :", "Blue :", "Hex - ", "Decimal - ",
    "Select directory", "Root :", "New folder", "Directory %s can`t be created!", "Error Setting Path : %s",
};

std::array<std::string, kEnglish.size()>& table() {
    static std::array<std::string, kEnglish.size()> texts = [] {
        std::array<std::string, kEnglish.size()> english;
        for (std::size_t i = 0; i < kEnglish.size(); ++i)
            english[i] = kEnglish[i];
        return english;
    }();
    return texts;
}

} // namespace

const std::string& DialogString(TvkDialogString id) { return table()[std::size_t(id)]; }

// A reference got earlier from DialogString shows the new text, as both point into the same static
// array.
void SetDialogString(TvkDialogString id, const std::string& text) { table()[std::size_t(id)] = text; }

void RestoreDialogStrings() {
    for (std::size_t i = 0; i < kEnglish.size(); ++i)
        table()[i] = kEnglish[i];
}

} // namespace vk
