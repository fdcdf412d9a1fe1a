#pragma once

#include <QDialog>

#include <cstdint>
#include <string>

class QFormLayout;

namespace zwirnel {

// A point in time, milliseconds since 1970, as the program shows dates: "24.12.2026, 18:30:00".
QString DateText(std::int64_t milliseconds);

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
