#pragma once
// "Hog CPU" while a graph is drawn: input to the main window is dropped,
// except the control bar's, so that only Pause, restart and ABORT act.
// Other windows (a warning box, a dialog) still get theirs.

#include <QObject>

class QWidget;

namespace curvessa {

class HogCpuFilter final : public QObject {
public:
    HogCpuFilter(QWidget& mainWindow, QWidget& controlBar) : mainWindow_(mainWindow), controlBar_(controlBar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget& mainWindow_;
    QWidget& controlBar_;
};

}  // namespace curvessa
