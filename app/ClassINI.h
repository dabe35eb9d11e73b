// The settings file: every read and write of a profile (INI) file goes through ClassINI, which
// behaves like the Windows profile functions. Files are Windows-1252, except one that an editor
// saved as UTF-8, which stays UTF-8. Reads never fail (a missing file, section or key gives the
// default); a write that cannot be done returns 0 and leaves the file as it was. Only GetLong and
// GetInt throw, when a stored value is not a usable number.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vekta {

class ClassINI {
  public:
    // The full path of a bare file name such as "vekta.ini" in the settings folder:
    // $VEKTA_INI_DIR, else $XDG_CONFIG_HOME/vekta, else $HOME/.config/vekta. While that file
    // does not exist, reads go to the system-wide one, the first $XDG_CONFIG_DIRS/vekta/<file>
    // (default /etc/xdg/vekta/), and the first write starts from a copy of it; without
    // VEKTA_INI_DIR only.
    std::string GetIniFileName(const std::string& arquivo) const;

    // The stored value (or DEFAULT), at most MaxSize - 1 characters, as the read buffer of
    // MaxSize characters holds the terminator too.
    std::string GetString(const std::string& AppName, const std::string& KeyName,
                          const std::string& DEFAULT, long MaxSize,
                          const std::string& FileName) const;
    // The whole stored value (or DEFAULT), however long it is.
    std::string GetString(const std::string& AppName, const std::string& KeyName,
                          const std::string& DEFAULT, const std::string& FileName) const;

    // Leading digits of the stored value with an optional sign (0 when there are none), or
    // DEFAULT when the key is missing or empty. Throws ErroExecucao 6 beyond 16 bits.
    std::int16_t GetInt(const std::string& AppName, const std::string& KeyName, int DEFAULT,
                        const std::string& FileName) const;

    // The stored text as a 32-bit integer; an empty or missing value reads as DEFAULT. Throws
    // ErroExecucao 13 when the text is not a whole number and 6 when it does not fit.
    std::int32_t GetLong(const std::string& AppName, const std::string& KeyName,
                         std::int32_t DEFAULT, std::int16_t MaxSize,
                         const std::string& FileName) const;

    // Stores NewString without its line breaks on its key's line, and changes no other byte of
    // the file. Creates the folder and the file as needed. Non-zero on success; 0, with the
    // file as it was, when it cannot be written or the value has no form in its encoding
    // (a value is never stored with "?" in place of what the file cannot hold).
    std::int16_t WriteString(const std::string& AppName, const std::string& KeyName,
                             const std::string& NewString, const std::string& FileName) const;

    // Several keys of one section, as WriteString stores each, in one replacement of the file:
    // either all of them are stored or none.
    std::int16_t WriteStrings(const std::string& AppName,
                              const std::vector<std::pair<std::string, std::string>>& valores,
                              const std::string& FileName) const;
};

// The one shared instance, created on first use.
ClassINI& INI();

}  // namespace vekta
