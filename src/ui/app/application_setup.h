#pragma once

class QApplication;

namespace zwirnel {

// Title, icon, style, menu fading and Qt's German texts ("Strg+S", "Entf", "Ja", "Nein").
void PrepareApplication(QApplication& application);

}  // namespace zwirnel
