// Character-wise text helpers. Texts are UTF-8 in memory and every width, position and length
// of the system counts characters, not bytes. Files and the settings file are Windows-1252 on
// disk; a character without a Windows-1252 form becomes "?". A byte that is not part of valid
// UTF-8 is one character of its own, written as "?", in every helper alike.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vekta::texto {

std::size_t tamanho(std::string_view s);
std::string esquerda(std::string_view s, std::size_t n);
// The first n characters of s, without a copy.
std::string_view inicio(std::string_view s, std::size_t n);
std::string direita(std::string_view s, std::size_t n);
// 1-based start, like the run time's Mid; n = npos takes the rest.
std::string meio(std::string_view s, std::size_t inicio, std::size_t n = std::string_view::npos);
// Left-aligned in a field of n characters: padded with spaces or cut.
std::string campoFixo(std::string_view s, std::size_t n);

// The control characters: codes below 32 (CR, LF, TAB, NUL, ...) and DEL. In a line of
// fixed layout one of them would split or shift the record.
bool temControle(std::string_view s);
// Each control character becomes a space; the length never changes.
std::string controlesComoEspaco(std::string_view s);

// Upper case, one character for one character (the length never changes).
std::string maiusculas(std::string_view s);
// Upper case of the ASCII letters only, every other byte as it is, whatever the process's
// locale: for SQL words and type names, which are compared byte by byte.
char maiusculaAscii(char c);
std::string maiusculasAscii(std::string_view s);
// Appends the upper case of s to destino, without temporaries.
void acrescentarMaiusculas(std::string& destino, std::string_view s);
// The run time's Trim: spaces only.
std::string_view aparar(std::string_view s);
std::string substituir(std::string_view s, std::string_view de, std::string_view para);
bool comecaComSemCaixa(std::string_view s, std::string_view prefixo);
bool iguaisSemCaixa(std::string_view a, std::string_view b);

// Each apostrophe doubled, so that the text can stand between apostrophes in SQL without
// ending the literal early (and letting the rest run as SQL).
std::string apostrofesDobrados(std::string_view s);
// The text as an SQL text literal: between apostrophes, its own doubled.
std::string literalSql(std::string_view s);

std::string paraCp1252(std::string_view utf8);
std::string deCp1252(std::string_view bytes);
// The Windows-1252 bytes of utf8 when every character has one, otherwise nothing. The five
// unassigned bytes read back as the control characters of the same number (as deCp1252 gives
// them), so bytes -> text -> bytes is exact.
std::optional<std::string> paraCp1252Exato(std::string_view utf8);
// Appends the Windows-1252 form of utf8 to destino, without temporaries.
void acrescentarCp1252(std::string& destino, std::string_view utf8);

// True when bytes are well-formed UTF-8: no stray or missing continuation bytes, no overlong
// forms, no surrogates, nothing past U+10FFFF.
bool utf8Valido(std::string_view bytes);

}  // namespace vekta::texto
