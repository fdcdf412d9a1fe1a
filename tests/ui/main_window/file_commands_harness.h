#pragma once

#include "box_answers.h"
#include "program_harness.h"

#include "platform/platform.h"
#include "support/disk_entry.h"
#include "ui/main_window/main_form.h"
#include "ui/main_window/result_list_view.h"
#include "ui/main_window/result_model.h"

#include <QMessageBox>
#include <QTest>

#include <string>

namespace zwirnel::test {

inline void ExpectBox(const SeenMessageBox& seen, const QString& text, QMessageBox::Icon icon,
                      const QStringList& buttons)
{
    EXPECT_EQ(seen.text.toStdString(), text.toStdString());
    EXPECT_EQ(seen.caption, "Löschen");
    EXPECT_EQ(seen.icon, icon);
    EXPECT_EQ(seen.buttons, buttons);
}

// The second question before the last verified copy of a set goes.
inline QString LastCopyQuestion(const QString& name)
{
    return QString::fromUtf8("Die Datei \"") + name +
           QString::fromUtf8("\" ist die letzte Kopie ihres Inhalts.\nSoll sie trotzdem gelöscht werden?");
}

// The commands on listed files, on a folder scanned for real.
class FileCommandsTest : public ProgramTest {
protected:
    TMainForm& Main() { return *windows.MainForm; }
    ResultListView& List() { return *windows.MainForm->ListView; }

    // The node of the listed file at `path`, or nullptr.
    TreeNode* NodeAt(const std::string& path)
    {
        for (TreeNode* node = Main().Tree.GetFirst(); node; node = Main().Tree.GetNext(node)) {
            if (node->data.Dir + node->data.Name == path)
                return node;
        }
        return nullptr;
    }
    QModelIndex IndexAt(const std::string& path) { return Main().ListModel->IndexOf(NodeAt(path)); }

    // Focuses and selects the row, as a click does, and lets the idle handler run.
    void Pick(const QModelIndex& index)
    {
        List().setCurrentIndex(index);
        QTest::qWait(1);
    }

    // Adds the access-denied list with one entry for the existing file at `path`, as a scan
    // does when the file could not be opened and so not looked at: no modification time.
    void AddDeniedEntry(const std::string& path)
    {
        const EntryFacts facts = FactsOf(path);
        Main().DetachResult();
        TreeNode* header = Main().Tree.InsertFirst();
        header->Dummy = nkDeniedGroup;
        header->data.Name = Main().Tree.KeepName("Zugriff verweigert.");
        header->data.Size = -1;
        header->Expanded = true;
        TreeNode* entry = Main().Tree.AddChild(header);
        entry->Dummy = nkDenied;
        const platform::PathParts parts = platform::SplitPath(path);
        Main().Tree.SetFile(*entry, parts.name, parts.folder, facts.size);
        entry->identity = {facts.identity.device, facts.identity.inode, {}};
        Main().AttachResult();
        QTest::qWait(1);
    }
};

}  // namespace zwirnel::test
