// A profile (INI) file held as its bytes, read as the Windows profile functions read it and
// edited in place: a write changes the bytes of its one key and nothing else, so comments,
// lines without "=", spacing, line endings and other sections survive. Works in memory only;
// a write that the file's encoding cannot hold is refused and leaves the bytes as they were.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vekta {

class ArquivoPerfil {
  public:
    explicit ArquivoPerfil(std::string bytes = {});

    // The value under [secao] chave as UTF-8 text, or nothing when the section or the key is
    // missing. Names compare without regard to case; only the first section of that name is
    // searched and the first of two lines with the same key wins; the spaces around "=" and at
    // the end of the line are not part of the value, nor are matching outer quotes.
    std::optional<std::string> valor(std::string_view secao, std::string_view chave) const;

    // Stores valor (UTF-8) on the key's own line, else as a new line at the end of its section,
    // else in a new section at the end of the file. False when a name or the value has no form
    // in the file's encoding. A Windows-1252 file whose bytes would read as UTF-8 after the
    // write is rewritten whole in UTF-8, so that every value reads back as it was.
    bool definir(std::string_view secao, std::string_view chave, std::string_view valor);

    const std::string& bytes() const { return bytes_; }

  private:
    bool editar(std::string_view secao, std::string_view chave, std::string_view valor);
    std::string texto(std::string_view bytes) const;
    std::optional<std::string> codificado(std::string_view utf8) const;

    std::string bytes_;
    // A file that is valid UTF-8 and holds non-ASCII text was saved by a UTF-8 editor and is
    // read and written as UTF-8; any other file is Windows-1252.
    bool utf8_;
};

}  // namespace vekta
