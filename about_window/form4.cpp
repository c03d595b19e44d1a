// SPDX-License-Identifier: MIT
#include "form4.h"

namespace {

// The about window's title, colour and area, without its icon or any control.
const frame::FormSpec kForm4{
    .title = u"Om..",
    .back = frame::colours::PaleYellow,
    .clientArea = {4635, 5640, 6780, 2340},
};

}  // namespace

Form4::Form4()
    : Form(kForm4, {})
{
}
