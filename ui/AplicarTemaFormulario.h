// Styling of a window and its controls for the current theme, with the rules that have a Qt
// counterpart: the window's background and font, labels made transparent, push buttons and
// progress bars with the theme's appearance code, check boxes, option buttons and group boxes
// with the theme's background, grids (table views) and trees. Everything else is left as it is,
// silently; nothing here fails towards the caller.
#pragma once

#include <cstdint>

class QWidget;

namespace vekta {

// alvo is a window (its background and font are styled too, then its controls) or any other
// widget, whose child controls alone are styled; tema is the current employee's theme.
// SemMoldura is kept for the family's callers: secondary windows keep the frame of the desktop.
void AplicarTemaFormulario(QWidget& alvo, std::int32_t tema, bool SemFundoJanela, bool SemGrade,
                           bool SemMoldura, bool SemTamanhoFonte);
// A font "MS Sans Serif" becomes "Microsoft Sans Serif".
void CorrigirFonteSansSerif(QWidget& controle);

}  // namespace vekta
