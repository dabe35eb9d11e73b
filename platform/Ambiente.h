// Every setting the program takes from its environment is named and read here, and nowhere
// else: the settings folders, the run log's folder, the database passwords and the master
// secret. The other layers ask for the setting they need; none of them calls getenv.
#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vekta::ambiente {

inline constexpr char kPastaConfiguracoes[] = "VEKTA_INI_DIR";
inline constexpr char kConfiguracoesUsuario[] = "XDG_CONFIG_HOME";
inline constexpr char kConfiguracoesSistema[] = "XDG_CONFIG_DIRS";
inline constexpr char kEstadoUsuario[] = "XDG_STATE_HOME";
inline constexpr char kPastaPessoal[] = "HOME";
inline constexpr char kSenhaBase[] = "VEKTA_SENHA_BASE";
inline constexpr char kSenhaAnterior1[] = "VEKTA_SENHA_ANTERIOR_1";
inline constexpr char kSenhaAnterior2[] = "VEKTA_SENHA_ANTERIOR_2";
inline constexpr char kSegredoMestre[] = "VEKTA_SEGREDO_MESTRE";

// A setting the operator may give, with its meaning as the help lists it.
struct Variavel {
    const char* nome;
    const char* ajuda;
};
std::span<const Variavel> documentadas();

// The value as set, empty ones included; nothing when the variable is not set.
std::optional<std::string> variavel(const char* nome);

// The user's home folder; empty when HOME is not set.
std::string pastaPessoal();

// The folder of the user's own settings files: $VEKTA_INI_DIR, else $XDG_CONFIG_HOME/vekta,
// else $HOME/.config/vekta (a relative path in the middle one is invalid and ignored).
std::filesystem::path pastaConfiguracoes();
// The administrators' folders, in the order they are searched: each absolute entry of
// $XDG_CONFIG_DIRS (default /etc/xdg) with "vekta" added. None when VEKTA_INI_DIR names the
// one settings folder.
std::vector<std::filesystem::path> pastasConfiguracoesSistema();
// The folder of the run log: $XDG_STATE_HOME/vekta (when absolute), else
// $HOME/.local/state/vekta; nothing without either.
std::optional<std::filesystem::path> pastaEstado();

// The database password: VEKTA_SENHA_BASE, else the family's current default.
std::string senhaBase();
// The family's older passwords, in the order an older file is tried with them.
std::vector<std::string> senhasAnteriores();
// The secret of the day codes; nothing when unset or empty (there are no codes then).
std::optional<std::string> segredoMestre();

// There is a display a window can open on (X, Wayland, or a platform Qt was told to use).
bool haTela();

}  // namespace vekta::ambiente
