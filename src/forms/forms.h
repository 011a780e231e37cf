// SPDX-FileCopyrightText: 2026 The Tavrel authors
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The program's four windows, one instance each; windows reach one another only through these.

namespace tavrel {

class TFMain;
class TFAbout;
class TFByte;
class TFWord;

extern TFMain* FMain;
extern TFAbout* FAbout;
extern TFByte* FByte;
extern TFWord* FWord;

} // namespace tavrel
