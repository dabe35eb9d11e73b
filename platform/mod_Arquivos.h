// Small file utilities shared by the export, the data layer and the themes. Paths are UTF-8
// text. The questions (does a file or a folder exist) never fail: any failure reads as false.
// CriarPasta and CopiarArquivo throw ErroExecucao with the run time's numbers (erroDoSistema).
// A backslash in a path separates folders, as a slash does.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace vekta {

// True when the file can be opened for reading; false for a folder and for an empty path.
// Lets pending events run first, as callers poll it in loops.
bool ArquivoExiste(const std::string& caminho);
// True when the path exists and is a folder.
bool PastaExiste(const std::string& caminho);
// Creates one level of folder unless it already exists.
void CriarPasta(const std::string& caminho);
// Deletes a file, retrying for up to 5 seconds; with aguardar, first gives another process up
// to 5 seconds to remove it itself. A file that stays is left in place, silently.
void ExcluirArquivo(const std::string& caminho, bool aguardar);
// Copies origem over destino (or moves it, with mover) through ArquivoAtomico: the destination
// is either the old file or the complete copy, never part of one. A source that cannot be read
// fails (53 missing, 75 a folder or not readable) rather than leave the caller an old copy.
void CopiarArquivo(const std::string& origem, const std::string& destino, bool mover);

// Conversions between UTF-8 text and the platform's path type (on Windows a std::string path
// would be read in the ANSI code page). A backslash becomes the platform's separator.
std::filesystem::path caminhoNativo(std::string_view utf8);
std::string textoDoCaminho(const std::filesystem::path& caminho);

// A relative path taken from the working folder, as a shell user means it. When the working
// folder has been deleted under the program the path is returned as given, so that the run
// fails on its own terms (nothing is found there) instead of the program aborting.
std::string caminhoAbsoluto(const std::string& caminho);

// Writes conteudo over destino through ArquivoAtomico. Returns the failure, if any.
std::error_code gravarSubstituindo(const std::filesystem::path& destino, std::string_view conteudo);

}  // namespace vekta
