// SPDX-License-Identifier: MIT
#pragma once

#include "main_window_exchange.h"
#include "main_window_fields.h"

#include "contrast_window/contrast_command.h"
#include "eyedropper/pick_command.h"
#include "frame/clock.h"
#include "frame/form.h"
#include "frame/window_reference.h"
#include "palette/palette_command.h"

class AboutWindow;
class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace frame {
class FormsTimer;
class TextField;
}  // namespace frame

/// The main window: three colour bars with their fields, the code, the swatch and the clock.
class MainWindow final : public frame::Form
{
    Q_OBJECT

public:
    explicit MainWindow(frame::WindowReference<AboutWindow>& aboutWindow);

private:
    void BuildMenus();
    void BindEvents();
    void AddCapabilities();

    void OnLoad();
    void OnBarMoved(colour::Bar bar);
    void OnClockTick();
    void ShowAbout();

    frame::WindowReference<AboutWindow>& aboutWindow_;

    // The layout table's controls, which keep its names as their object names.
    QPushButton* quitButton;
    QPushButton* aboutButton;
    QLabel* swatch;
    QScrollBar* redBar;
    QScrollBar* greenBar;
    QScrollBar* blueBar;
    QLineEdit* redDecimalField;
    QLineEdit* greenDecimalField;
    QLineEdit* blueDecimalField;
    QLineEdit* redHexField;
    QLineEdit* greenHexField;
    QLineEdit* blueHexField;
    frame::TextField* codeField;
    frame::OneLineCaption clock;
    frame::FormsTimer* clockTimer;

    QAction* quitCommand = nullptr;  // Arkiv's Avsluta
    QAction* helpCommand = nullptr;  // the menu bar's Hjälp

    MainWindowFields fields_;
    MainWindowExchange exchange_;
    PickCommand pick_;
    ContrastCommand contrast_;
    palette::PaletteCommand palette_;
};
