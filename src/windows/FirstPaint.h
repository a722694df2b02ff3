#pragma once

#include <functional>

class QWidget;

// Runs an action once a widget has been painted for the first time, after
// that paint has reached the screen; at once when it has been painted already.
namespace FirstPaint {
void then(QWidget *widget, std::function<void()> action);
bool happened(const QWidget *widget);
}
