// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#include "test_fences/font_engine.h"

#include <QFont>

#include <private/qfont_p.h>
#include <private/qfontengine_p.h>

namespace tavrel::test::fences {

// Finds the engine Qt draws the font's Latin text with and compares its type.
bool drawnByDirectWrite(const QFont& font)
{
    QFontEngine* engine = QFontPrivate::get(font)->engineForScript(QChar::Script_Latin);
    // A multi engine has the type Multi itself, so without this step the answer would be false
    // even where DirectWrite draws the face.
    if (engine->type() == QFontEngine::Multi)
        engine = static_cast<QFontEngineMulti*>(engine)->engine(0);
    return engine->type() == QFontEngine::DirectWrite;
}

} // namespace tavrel::test::fences
