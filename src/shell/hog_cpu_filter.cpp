/*
 * Swallows mouse, wheel, key, shortcut and context menu events by returning true from the filter,
 * while the setting is on and a graph is being drawn.
 */
#include "shell/hog_cpu_filter.h"

#include <QEvent>
#include <QWidget>

#include "platform/graphing_controls.h"
#include "settings/settings.h"

namespace curvessa {
namespace {

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

}  // namespace

bool HogCpuFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (!settings.hogCpu || graphingState == kGraphingIdle || !isUserInput(event->type())) return false;
    // Input reaches the widgets through their window first; the choice is made at the widget.
    if (!watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A dialog is a window of its own even as the main window's child, so its input passes.
    if (widget->window() != &mainWindow_) return false;
    // isAncestorOf is false for the bar itself, hence the separate comparison.
    return !(widget == &controlBar_ || controlBar_.isAncestorOf(widget));
}

}  // namespace curvessa
