# SPDX-FileCopyrightText: 2026 The Tavrel authors
# SPDX-License-Identifier: GPL-3.0-or-later

# shellcheck shell=bash
# Sourced by the end-to-end runs of the real program, on Linux and under Wine, after
# x_session.sh, x_clipboard.sh and x_pointer.sh: the main window's controls by their centres, and
# the checks that drive it the same way on both. Clicks go to the client area whose screen
# position the sourcing script keeps in X and Y.

# The centres of the main window's controls, in client coordinates.
field=(100 48)
calculatorButton=(206 48)
Ed31=(16 160)
Ed0=(657 160)
SBSet32b_0=(16 13)
SpeedButton4=(80 13)
SpeedButton8=(112 13)
SBRotl32b=(161 13)
SBShr32b=(257 13)
SBCopyMemB3=(120 195)
SBSetByte1_1=(392 195)
SpeedButton6=(456 195)
SpeedButton7=(624 195)
SpeedButton3=(560 219)
SBShl0=(592 219)

# copy_field_text [<x> <y>]: the text of a decimal field (the main window's unless given) through
# the keyboard's copy.
copy_field_text() {
    if [ $# -eq 0 ]; then
        set -- "${field[@]}"
    fi
    click "$@"
    xdotool key ctrl+a ctrl+c
}

type_into_field() {
    click "${field[@]}"
    xdotool key ctrl+a
    xdotool type --delay 30 "$1"
}

# The calculator is a popup window of the program's own, besides the main window; the sourcing
# script keeps the program's process in program_pid.
# shellcheck disable=SC2154 # program_pid is the sourcing script's
calculator_shown() {
    [ "$(xdotool search --onlyvisible --pid "$program_pid" 2>/dev/null | wc -l)" -gt 1 ]
}
calculator_gone() {
    ! calculator_shown
}
open_calculator() {
    click "${calculatorButton[@]}"
    await 100 calculator_shown || fail_and_stop "the calculator did not open"
}

# The tools of the byte lanes and of the whole value, a typed value and a cell, each result read
# back from the clipboard; the value ends at 2143031860.
check_tools() {
    expect_copy "start, SpeedButton8" "00000000 00000000 00000000 00000000 " \
        click "${SpeedButton8[@]}"
    expect_copy "start, the field" "0" copy_field_text

    click "${Ed31[@]}"
    expect_copy "Ed31 clicked, SpeedButton8" "10000000 00000000 00000000 00000000 " \
        click "${SpeedButton8[@]}"
    expect_copy "Ed31 clicked, the field" "2147483648" copy_field_text

    type_into_field 305419896
    expect_copy "305419896 typed, SBCopyMemB3" "00010010 " click "${SBCopyMemB3[@]}"
    expect_copy "305419896 typed, the field" "305419896" copy_field_text

    click "${SBRotl32b[@]}"
    expect_copy "SBRotl32b, SpeedButton8" "00100100 01101000 10101100 11110000 " \
        click "${SpeedButton8[@]}"
    expect_copy "SBRotl32b, the field" "610839792" copy_field_text

    click "${SpeedButton3[@]}"
    expect_copy "SpeedButton3 (rotate lane 0 right), SpeedButton7" "01111000 " \
        click "${SpeedButton7[@]}"

    click "${SBSetByte1_1[@]}"
    expect_copy "SBSetByte1_1, SpeedButton6" "11111111 " click "${SpeedButton6[@]}"

    click "${SpeedButton4[@]}"
    expect_copy "SpeedButton4 (swap words), SpeedButton8" "11111111 01111000 00100100 01101000 " \
        click "${SpeedButton8[@]}"

    click "${SBShr32b[@]}"
    expect_copy "SBShr32b, the field" "2143031860" copy_field_text
}

# Clicks and double-clicks from 0: a double-click on a cell inverts it once, two clicks invert
# it twice, and a double-click on a tool button runs the tool twice; the value ends at 4.
check_clicks() {
    click "${SBSet32b_0[@]}"
    expect_copy "SBSet32b_0, SpeedButton8" "00000000 00000000 00000000 00000000 " \
        click "${SpeedButton8[@]}"

    double_click "${Ed0[@]}"
    expect_copy "Ed0 double-clicked, the field" "1" copy_field_text
    # The pointer helper keeps two clicks in a row from being taken for a double-click.
    click "${Ed0[@]}"
    click "${Ed0[@]}"
    expect_copy "Ed0 clicked twice, the field" "1" copy_field_text
    double_click "${SBShl0[@]}"
    expect_copy "SBShl0 double-clicked, the field" "4" copy_field_text
}
