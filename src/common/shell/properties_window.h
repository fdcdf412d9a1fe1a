#pragma once

#include <QDialog>

#include <string>

class QFormLayout;

namespace zwirnel {

// A small window with what the file system knows of one file: name, folder, size, type,
// dates and permissions. Used where no file manager offers its own.
class PropertiesWindow : public QDialog {
    Q_OBJECT
public:
    PropertiesWindow(const std::string& path, QWidget* parent);

private:
    void AddRow(QFormLayout* form, const QString& label, const QString& value);
};

}  // namespace zwirnel
