#pragma once

// A large result built in memory for the list's benchmarks, every set open, and the sizes its
// programs take from the environment.
#include "scan/fi.h"
#include "ui/main_window/main_form.h"

#include <cstdlib>
#include <random>
#include <string>

namespace zwirnel::bench {

inline int Setting(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    return text ? std::atoi(text) : fallback;
}

// Names and folders as a photo and document collection has them: shared beginnings,
// mixed case, every set's copies in other folders and mostly under other names.
inline void BuildResult(zwirnel::TMainForm& main, int sets, int copies)
{
    std::mt19937 random(7);
    const char* const extensions[] = {".jpg", ".JPG", ".pdf", ".docx", ".mp3", ".txt", ".png", ""};
    const char* const stems[] = {"IMG_", "img_", "Scan ", "Rechnung ", "track", "DSC", "Notiz-"};
    main.DetachResult();
    for (int set = 0; set < sets; ++set) {
        zwirnel::TreeNode* header = main.Tree.AddChild(nullptr);
        header->Dummy = zwirnel::nkDupGroup;
        header->Expanded = true;
        const std::int64_t size = 1000 + static_cast<std::int64_t>(random() % 5'000'000);
        const std::string ext = extensions[random() % std::size(extensions)];
        header->data.Size = size;
        for (int copy = 0; copy < copies; ++copy) {
            zwirnel::TreeNode* entry = main.Tree.AddChild(header);
            entry->Dummy = zwirnel::nkDuplicate;
            entry->CheckType = zwirnel::ctCheckBox;
            const std::string name =
                std::string(stems[random() % std::size(stems)]) + std::to_string(random() % 100000) + ext;
            const std::string dir = "/home/nutzer/Daten/Ordner" + std::to_string(random() % 500) + "/Unter" +
                                    std::to_string(random() % 2000) + "/";
            main.Tree.SetFile(*entry, name, dir, size);
        }
    }
    main.AttachResult();
}

}  // namespace zwirnel::bench
