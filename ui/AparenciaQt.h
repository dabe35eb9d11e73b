// The family's looks on Qt: colours of the 0x00BBGGRR form (system colours from the palette),
// the built-in looks of the command bars (paint codes 0 to 3) and of buttons and progress bars
// (appearance codes 1, 4, 5) as a style sheet selected by the widgets' properties "pintura" and
// "aparencia", and the application's sheet: the built-in looks plus the style description loaded
// last from a style library (which styles codes 6 and 12).
#pragma once

#include <QColor>
#include <QString>

#include "ui/Temas.h"

class QWidget;

namespace vekta {

QColor CorQt(Cor cor);
QString FolhaEstiloEmbutida();
// Lays the built-in looks and the loaded style description over the application, now and after
// every later load; gives the tool-bar routines the screen's font list. Needs a QApplication.
void InstalarAparenciaQt();
// Sets a look property on a widget and has its style sheet read again.
void DefinirPropriedadeAparencia(QWidget& widget, const char* nome, int valor);

}  // namespace vekta
