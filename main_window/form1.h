// SPDX-License-Identifier: MIT
#pragma once

#include "form1_exchange.h"
#include "form1_fields.h"

#include "contrast_window/contrast_command.h"
#include "eyedropper/pick_command.h"
#include "frame/clock.h"
#include "frame/form.h"
#include "frame/window_reference.h"

class Form4;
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
class Form1 final : public frame::Form
{
    Q_OBJECT

public:
    explicit Form1(frame::WindowReference<Form4>& form4);

private:
    void BuildMenus();
    void BindEvents();
    void AddCapabilities();

    void Form_Load();
    void Hjälp_Click();
    void HScroll1_Change();
    void HScroll2_Change();
    void HScroll3_Change();
    void HScroll1_Scroll();
    void HScroll2_Scroll();
    void HScroll3_Scroll();
    void Om_Click();
    void slut_Click();
    void Timer1_Timer();
    void Avsluta_Click();

    frame::WindowReference<Form4>& form4_;

    // The controls of the layout table, by its names.
    QPushButton* Avsluta;
    QPushButton* Om;
    QLabel* Kromalo;
    QScrollBar* HScroll1;
    QScrollBar* HScroll2;
    QScrollBar* HScroll3;
    QLineEdit* Text1;
    QLineEdit* Text2;
    QLineEdit* Text3;
    QLineEdit* Text4;
    QLineEdit* Text5;
    QLineEdit* Text6;
    frame::TextField* Text7;
    frame::OneLineCaption Klocka;
    frame::FormsTimer* Timer1;

    // The menu bar's commands.
    QAction* slut = nullptr;
    QAction* Hjälp = nullptr;

    Form1Fields fields_;
    Form1Exchange exchange_;
    PickCommand pick_;
    ContrastCommand contrast_;
};
