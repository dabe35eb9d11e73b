// The employee password check on a real TABELA_FUN, the master path with its day codes under a
// secret, and the family's password encoding.
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "employees/CodigosDoDia.h"
#include "employees/mod_Cust_Modulo.h"
#include "platform/Ambiente.h"
#include "platform/ErroExecucao.h"
#include "tests/employees/BaseFuncionarios.h"

namespace vekta {

// Shows a check's result when a case fails.
void PrintTo(const ResultadoSenha& r, std::ostream* os) {
    *os << "{Valido " << r.Valido << ", SenhaAuxiliar " << r.SenhaAuxiliar << ", Codigo "
        << r.Codigo << ", Nome \"" << r.Nome << "\", Gerente " << r.Gerente << ", Vendedor "
        << r.Vendedor << ", SemTraco " << r.SemTraco << "}";
}

namespace {

// Encodes in the direction used for stored passwords, so fixtures can write rows as the program
// would.
std::string codificada(const std::string& s) { return CodificarSenha(s, true); }

// ---------------------------------------------------------------- the encoding

TEST(CodificarSenha, KeepsTheShiftsOfTheStoredPasswords) {
    // Odd positions move up by 7 and even ones by 4: every stored password depends on it.
    EXPECT_EQ(CodificarSenha("abc1", true), "HFJ5");
    // Decoding reverses the shifts: H-7, F-4, J-7 and 5-4 give ABC1.
    EXPECT_EQ(CodificarSenha("HFJ5", false), "ABC1");
    EXPECT_EQ(CodificarSenha("", true), "");
}

// Encoding keeps the length in characters, counted by texto::tamanho, and decoding yields the
// upper-cased plain text. Accented and multi-byte characters are therefore handled per character,
// not per byte.
TEST(CodificarSenha, DecodingGivesTheUpperCasedTextBack) {
    for (const std::string clara :
         {"senha", "1234", "ação", "Zé-99", "a b\tc", "€}~", "ÿ", "!\"#$%&'()*+,-./", "ÀÉÎÕÜ ç"}) {
        const std::string e = CodificarSenha(clara, true);
        EXPECT_EQ(texto::tamanho(e), texto::tamanho(clara)) << clara;
        EXPECT_EQ(CodificarSenha(e, false), texto::maiusculas(clara)) << clara;
    }
}

// Lower-case input stays lower case when decoded: "hfj5" gives "abc1".
TEST(CodificarSenha, DecodingDoesNotChangeCase) {
    EXPECT_EQ(CodificarSenha("hfj5", false),
              "a"
              "b"
              "c"
              "1");
}

// Characters that cannot be shifted raise kChamadaInvalida. The description depends on the
// direction.
TEST(CodificarSenha, RefusesWhatCannotBeShifted) {
    struct Caso {
        std::string texto;
        bool codificar;
    };
    for (const Caso& c : {Caso{"日本", true}, Caso{"a\U0001F600", true}, Caso{"\x03", false},
                          Caso{std::string("A\x01", 2), false}}) {
        try {
            CodificarSenha(c.texto, c.codificar);
            ADD_FAILURE() << "accepted " << c.texto;
        } catch (const ErroExecucao& falha) {
            EXPECT_EQ(falha.numero(), erro::kChamadaInvalida);
            EXPECT_EQ(falha.descricao(),
                      c.codificar ? "A senha tem um caractere que não pode ser codificado."
                                  : "O texto tem um caractere que não pode ser decodificado.");
        }
    }
}

// ---------------------------------------------------------------- employees

class SenhaFuncionario : public teste::BaseFuncionarios {
  protected:
    void SetUp() override {
        // 1 and 4 share a password; 3 is only a salesperson; 6's password ends in "-"; 7's
        // encoded password holds an apostrophe; 8 and 10 have a second part. The encodings of
        // 9's and 11's passwords differ only in case ("a5" and "A5"), as do 10's password and
        // second part and the encoding of "11:1".
        const std::string auxiliar = texto::meio(codificada("2468ab"), 5);
        abrir({funcionario(1, "Ana", "1234", true, false, true),
               funcionario(2, "Bia", "5555", false, true, false),
               funcionario(3, "Caio", "7777", false, false, true),
               funcionario(4, "Duda", "1234", true, false, false),
               funcionario(5, "Eva", "4321", true, false, false),
               funcionario(6, "Fabi", "88-", false, true, false),
               funcionario(7, "Gil", "1#", true, false, false),
               funcionario(8, "Hugo", "2468", true, false, false),
               "UPDATE TABELA_FUN SET SENHA_AUXILIAR = " + literal(auxiliar) + " WHERE CODIGO = 8",
               funcionario(9, "Zeca", "Z1", true, false, false),
               funcionario(10, "Lia", "11", true, false, false),
               "UPDATE TABELA_FUN SET SENHA_AUXILIAR = " +
                   literal(texto::meio(codificada("11Z1"), 3)) + " WHERE CODIGO = 10",
               funcionario(11, "Kim", ":1", true, false, false)});
    }

    static std::string funcionario(int codigo, const std::string& nome, const std::string& senha,
                                   bool gerente, bool administrativo, bool vendedor) {
        const auto flag = [](bool b) { return b ? "TRUE" : "FALSE"; };
        // Passing the encoded password through literal doubles any apostrophe, which 7's "1#"
        // needs.
        return "INSERT INTO TABELA_FUN (CODIGO, NOME, SENHA, GERENTE, ADMINISTRATIVO, VENDEDOR) "
               "VALUES (" +
               std::to_string(codigo) + ", '" + nome + "', " + literal(codificada(senha)) + ", " +
               flag(gerente) + ", " + flag(administrativo) + ", " + flag(vendedor) + ")";
    }
};

// An accepted check: employee, name, manager and salesperson flags, second part, "-" removed.
ResultadoSenha aceita(std::int32_t codigo, const std::string& nome, bool gerente, bool vendedor,
                      bool auxiliar = false, bool semTraco = false) {
    // The field order follows ResultadoSenha: Valido, SenhaAuxiliar, Codigo, Nome, Gerente,
    // Vendedor, SemTraco.
    return {true, auxiliar, codigo, nome, gerente, vendedor, semTraco};
}

TEST_F(SenhaFuncionario, AcceptsManagersAndAdministrativeStaffOnly) {
    const ResultadoSenha recusada{};
    struct Caso {
        std::int32_t codigo;
        std::string digitada;
        ResultadoSenha esperado;
        std::string depois;  // the caller's text after the call
    };
    // Code 0, and also -5, searches every employee; a positive code checks only that employee. One
    // trailing "-" at a time is removed until a password matches or none are left. Each time, the
    // caller's text is changed and SemTraco is set. A "-" that belongs to the password, as in
    // "88-", matches before anything is removed.
    const Caso casos[] = {
        {0, "1234", aceita(1, "Ana", true, true), "1234"},     // the first of two with it
        {4, "1234", aceita(4, "Duda", true, false), "1234"},   // only that employee
        {2, "1234", recusada, "1234"},                         // not that employee's
        {-5, "5555", aceita(2, "Bia", false, false), "5555"},  // administrative staff
        {0, "7777", recusada, "7777"},                         // salesperson only
        {3, "7777", recusada, "7777"},
        {0, "4321-", aceita(5, "Eva", true, false, false, true), "4321"},  // right without the "-"
        {0, "4321---", aceita(5, "Eva", true, false, false, true), "4321"},  // one "-" at a time
        {0, "88-", aceita(6, "Fabi", false, false), "88-"},                  // its own "-"
        {0, "88--", aceita(6, "Fabi", false, false, false, true), "88-"},
        {0, "9999--", recusada, "9999"},                 // every "-" gone, no match
        {0, "1#", aceita(7, "Gil", true, false), "1#"},  // an apostrophe when encoded
        {0, "2468ab", aceita(8, "Hugo", true, false, true), "2468ab"},  // password and second part
        {0, "2468AB-", aceita(8, "Hugo", true, false, false, true), "2468AB"},
        {0, "2468", aceita(8, "Hugo", true, false), "2468"},
        {0, "", recusada, ""},
        // Encodings equal without regard to case are different passwords.
        {9, ":1", recusada, ":1"},
        {9, ":1-", recusada, ":1"},
        {0, ":1", aceita(11, "Kim", true, false), ":1"},  // past 9's row
        {0, "z1", aceita(9, "Zeca", true, false), "z1"},
        {11, "Z1", recusada, "Z1"},
        {10, "11:1", recusada, "11:1"},
        {10, "11Z1", aceita(10, "Lia", true, false, true), "11Z1"},
    };
    for (const Caso& c : casos) {
        std::string senha = c.digitada;
        EXPECT_EQ(ConferirSenhaFuncionario(c.codigo, senha), c.esperado)
            << c.codigo << " " << c.digitada;
        EXPECT_EQ(senha, c.depois) << c.codigo << " " << c.digitada;
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
}

TEST_F(SenhaFuncionario, AnEncodedApostropheNeverChangesTheQuery) {
    // Typed texts whose encodings would close the literal and add a condition of their own.
    for (const std::string ataque : {"X' OR '1'='1", "' OR SENHA <> '", "')  OR (1=1) OR ('"}) {
        // Decoding first means the check's own encoding produces these quote-laden texts in the
        // query. None matches a row, and the row count stays 11.
        std::string senha = CodificarSenha(ataque, false);
        const ResultadoSenha r = ConferirSenhaFuncionario(0, senha);
        EXPECT_FALSE(r.Valido) << ataque;
    }
    EXPECT_EQ(lerPorFora("SELECT COUNT(*) FROM TABELA_FUN"), "11");
}

TEST_F(SenhaFuncionario, FailuresOfTheQueryReachTheCaller) {
    porFora("DROP TABLE TABELA_FUN");
    std::string senha = "1234";
    try {
        // A missing table is thrown with the engine's number, and no message box is shown.
        ConferirSenhaFuncionario(0, senha);
        ADD_FAILURE() << "no failure";
    } catch (const ErroExecucao& falha) {
        EXPECT_EQ(falha.numero(), 3078);
    }
    EXPECT_TRUE(servicos_.mensagens.empty());
}

// ---------------------------------------------------------------- the master path

class SenhaMestre : public teste::BaseFuncionarios {
  protected:
    void SetUp() override {
        // The configuration row holds the master password encoded like an employee's.
        abrir({"INSERT INTO TABELA_CONFIG (VERSAO, MINHA_UN, SENHA) VALUES ('11.01.001', 1, " +
               literal(codificada("Chave-Mestra9")) + ")"});
    }
    // Leaves the master secret unset for each test unless a test sets it itself, so by default
    // there is no day code.
    teste::VariavelAmbiente segredo_{ambiente::kSegredoMestre, std::nullopt};
};

TEST_F(SenhaMestre, AcceptsTheConfigurationPasswordInAnyCase) {
    std::string senha = "chave-mestra9";
    EXPECT_EQ(ConferirSenhaFuncionario(-1, senha), aceita(-1, "MESTRE", true, true));
    // On the configuration-password path, the caller's text is replaced by its encoding.
    EXPECT_EQ(senha, codificada("chave-mestra9"));  // the caller's text is left encoded
}

TEST_F(SenhaMestre, AnEncodingEqualOnlyWithoutRegardToCaseIsRefused) {
    porFora("UPDATE TABELA_CONFIG SET SENHA = " + literal(codificada("Z1")));
    // Encoded, ":1" gives "A5" while the stored value is "a5". The comparison is case-sensitive,
    // so it is refused.
    std::string senha = ":1";  // encodes as "A5", the password as "a5"
    EXPECT_EQ(ConferirSenhaFuncionario(-1, senha), ResultadoSenha{});
    senha = "z1";
    EXPECT_EQ(ConferirSenhaFuncionario(-1, senha), aceita(-1, "MESTRE", true, true));
}

TEST_F(SenhaMestre, RefusesOtherPasswordsLeavingThemEncoded) {
    std::string senha = "1234";
    EXPECT_EQ(ConferirSenhaFuncionario(-1, senha), ResultadoSenha{});
    EXPECT_EQ(senha, codificada("1234"));
}

TEST_F(SenhaMestre, BlankPasswordsAreRefusedWithoutReadingTheConfiguration) {
    // With the data layer released, any read would fail. Blank or all-space texts must therefore
    // be refused before the lookup, and they are left unchanged.
    LiberarBaseDados();  // a look at TABELA_CONFIG would now fail
    for (const std::string branca : {"", "   "}) {
        std::string senha = branca;
        EXPECT_FALSE(ConferirSenhaMestre(senha));
        EXPECT_EQ(senha, branca);
    }
}

TEST_F(SenhaMestre, WithoutTheSecretThereIsNoDayCode) {
    EXPECT_EQ(CodigoMestreDoDia(servicos_.relogio), std::nullopt);
    EXPECT_EQ(CodigoDoDia(servicos_.relogio), std::nullopt);
    for (const std::string digitada : {"3777083", "0", ""}) {
        std::string senha = digitada;
        EXPECT_FALSE(ConferirSenhaMestre(senha)) << digitada;
        EXPECT_FALSE(ConferirCodigoDoDia(-1, digitada)) << digitada;
    }
    // An empty secret gives no code either.
    teste::VariavelAmbiente vazio{ambiente::kSegredoMestre, std::string()};
    EXPECT_EQ(CodigoMestreDoDia(servicos_.relogio), std::nullopt);
}

TEST_F(SenhaMestre, TheDayCodesComeFromTheSecretAndTheDate) {
    teste::VariavelAmbiente segredo{ambiente::kSegredoMestre, std::string("segredo-de-teste")};
    const DataHora segunda = servicos_.relogio;
    const DataHora terca = DataHora::deComponentes({2026, 12, 15, 0, 0, 1});
    // HMAC-SHA256 of "MESTRE:20261214" / "CODIGO_DO_DIA:20261214" under the secret, first eight
    // bytes big-endian, modulo 10^8: what support tools compute on their side.
    EXPECT_EQ(CodigoMestreDoDia(segunda), "3777083");
    EXPECT_EQ(CodigoDoDia(segunda), "19454758");
    EXPECT_EQ(CodigoMestreDoDia(terca), "68672504");
    // One second before midnight gives the same code as earlier that day, while the next day gives
    // another. The code depends on the date only.
    EXPECT_EQ(CodigoMestreDoDia(DataHora::deComponentes({2026, 12, 14, 23, 59, 59})), "3777083");
    {
        teste::VariavelAmbiente outro{ambiente::kSegredoMestre, std::string("outro-segredo")};
        EXPECT_NE(CodigoMestreDoDia(segunda), "3777083");
    }

    std::string senha = "3777083";
    // The master day code goes through ConferirSenhaFuncionario and, unlike the configuration
    // password, leaves the caller's text unencoded.
    EXPECT_EQ(ConferirSenhaFuncionario(-1, senha), aceita(-1, "MESTRE", true, true));
    EXPECT_EQ(senha, "3777083");

    struct Caso {
        std::int32_t codigo;
        std::string texto;
        bool mestre;  // ConferirSenhaMestre
        bool dia;     // ConferirCodigoDoDia
    };
    // The comparison is textual, so "03777083" is not "3777083". ConferirSenhaMestre accepts only
    // the master code of that day. ConferirCodigoDoDia accepts only the other code, and only for
    // employee -1.
    for (const Caso& c : {Caso{-1, "3777083", true, false}, Caso{-1, "03777083", false, false},
                          Caso{-1, "68672504", false, false}, Caso{-1, "19454758", false, true},
                          Caso{1, "19454758", false, false}, Caso{0, "19454758", false, false},
                          Caso{-1, "", false, false}}) {
        std::string texto = c.texto;
        EXPECT_EQ(ConferirSenhaMestre(texto), c.mestre) << c.texto;
        EXPECT_EQ(ConferirCodigoDoDia(c.codigo, c.texto), c.dia) << c.codigo << " " << c.texto;
    }
}

TEST_F(SenhaMestre, AMissingConfigurationRecordIsReported) {
    porFora("DELETE FROM TABELA_CONFIG");
    // A missing configuration record gives an empty password and one critical message. The master
    // check then refuses.
    EXPECT_EQ(SenhaConfiguracao(), "");
    ASSERT_EQ(servicos_.mensagens.size(), 1u);
    EXPECT_EQ(servicos_.mensagens[0].texto, "Não encontrado o registro de configuração.");
    EXPECT_EQ(servicos_.mensagens[0].flags, caixa::kCritico);

    std::string senha = "chave-mestra9";
    EXPECT_FALSE(ConferirSenhaMestre(senha));
}

TEST_F(SenhaMestre, ANullConfigurationPasswordFails) {
    porFora("UPDATE TABELA_CONFIG SET SENHA = NULL");
    std::string senha = "qualquer";
    try {
        // A NULL configuration password raises kUsoInvalidoNulo instead of being read as empty.
        ConferirSenhaMestre(senha);
        ADD_FAILURE() << "no failure";
    } catch (const ErroExecucao& falha) {
        EXPECT_EQ(falha.numero(), erro::kUsoInvalidoNulo);
    }
}

}  // namespace
}  // namespace vekta
