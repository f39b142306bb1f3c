#pragma once
// The "Graph Labels" dialog: the graph's title and its two side labels.


class QLineEdit;
class QPushButton;

#include "shell/dialog_controls.h"

namespace curvessa {

class GraphLabelsDialog final : public SettingsDialog {
public:
    explicit GraphLabelsDialog(QWidget* parent);

    QLineEdit& titleField() { return *title_; }
    QLineEdit& leftField() { return *left_; }
    QLineEdit& rightField() { return *right_; }
    QPushButton& clearAllButton() { return *clearAll_; }

    // OK: the texts are kept as far as their limits allow.
    void accept() override;

private:
    QLineEdit* title_;
    QLineEdit* left_;
    QLineEdit* right_;
    QPushButton* clearAll_;
};

// The Labels menu's Title: the dialog over the client area; true when confirmed.
bool runGraphLabels(QWidget& mainWindow, const QWidget& clientArea);

}  // namespace curvessa
