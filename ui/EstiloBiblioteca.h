// The style libraries of the family's looks (Dlls/Office2007.dll, ...): our own text files, each
// a Qt style sheet made of named style descriptions, every one opened by a line
// "/* [Office2007Blue.ini] */". Loading one puts its sheet into the process-wide style
// resources, which the Qt side lays over the application. A missing file or description loads
// an empty sheet; nothing here fails.
#pragma once

#include <functional>
#include <string>

namespace vekta {

inline constexpr char kPastaBibliotecas[] = "Dlls";

// Where the library is read from: Dlls/ of the working directory when it is there, else the
// installed copy in share/vekta/Dlls/ beside the program's bin/ folder; the working directory's
// path when neither exists.
std::string CaminhoBiblioteca(const std::string& arquivo);

// The sheet of one style description of a library text; empty when it has none.
std::string DescricaoEstilo(const std::string& biblioteca, const std::string& ini);

struct RecursosEstilo {
    std::string biblioteca;  // path of the library loaded last
    std::string ini;
    std::string folha;
};

// The global resources of the command bars and the suite controls: what was loaded last.
const RecursosEstilo& RecursosGlobais();
void CarregarRecursosEstilo(const std::string& biblioteca, const std::string& ini);
// Called after every load (the Qt side applies the sheet); replaceable by tests.
std::function<void()>& AoCarregarRecursos();

}  // namespace vekta
