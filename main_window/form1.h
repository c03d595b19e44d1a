// SPDX-License-Identifier: MIT
#pragma once

#include "colour_exchange.h"
#include "form1_fields.h"
#include "pick_command.h"

#include "frame/clock.h"
#include "frame/form.h"
#include "frame/window_reference.h"

class Form4;

namespace frame {
class FormsTimer;
}

/// The main window: three colour bars with their fields, the code, the swatch and the clock.
class Form1 final : public frame::Form
{
    Q_OBJECT

public:
    explicit Form1(frame::WindowReference<Form4>& form4);

private:
    void BuildMenus();
    void BindEvents();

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
    Form1Fields fields_;
    ColourExchange exchange_;
    PickCommand pick_;
    frame::OneLineCaption Klocka;
    frame::FormsTimer* Timer1;
};
