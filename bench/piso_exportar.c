/* The least the scale export can cost on SQLite, to measure the program against: one pass
 * over the qualifying products with sqlite3_step, both fixed-width files (products and
 * sectors) built in large buffers, written and synced, nothing else. It reads the fields the
 * export reads and writes the lines the export writes with the settings the benchmark runs
 * under (Windows program, complete description, sector legend "GERAL"), so that its files can be
 * compared with the export's byte for byte. Text outside Latin-1 is not its concern: each such
 * character is written as "?", as the export writes one with no Windows-1252 form.
 * Usage: piso_exportar BASE PRODUTOS SETORES. Exit status 1 on any failure, 3 when a product
 * does not fit the scale's fields (the export refuses the run then). */
#include <fcntl.h>
#include <math.h>
#include <sqlite3.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kBuffer = 1 << 20, kLarguraDescricao = 22 };

typedef struct {
    int fd;
    size_t usados;
    char dados[kBuffer];
} Saida;

static void falhar(const char* onde) {
    perror(onde);
    exit(1);
}

static void descarregar(Saida* s) {
    size_t feito = 0;
    while (feito < s->usados) {
        const ssize_t n = write(s->fd, s->dados + feito, s->usados - feito);
        if (n < 0) falhar("write");
        feito += (size_t)n;
    }
    s->usados = 0;
}

/* Room for one more line; a line is far shorter than the buffer. */
static char* espaco(Saida* s, size_t n) {
    if (s->usados + n > sizeof s->dados) descarregar(s);
    return s->dados + s->usados;
}

static void abrir(Saida* s, const char* caminho) {
    s->fd = open(caminho, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (s->fd < 0) falhar(caminho);
    s->usados = 0;
}

static void fechar(Saida* s) {
    descarregar(s);
    if (fsync(s->fd) != 0) falhar("fsync");
    if (close(s->fd) != 0) falhar("close");
}

/* At least n digits of v, zero-padded. */
static char* digitos(char* p, uint64_t v, int n) {
    int largura = 1;
    for (uint64_t resto = v / 10; resto != 0; resto /= 10) ++largura;
    if (largura < n) largura = n;
    for (int i = largura - 1; i >= 0; --i) {
        p[i] = (char)('0' + v % 10);
        v /= 10;
    }
    return p + largura;
}

/* The six-character code field: an integer code zero-padded, a text code as it is. */
static int campoCodigo(sqlite3_stmt* s, int coluna, char* campo) {
    if (sqlite3_column_type(s, coluna) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, coluna);
        if (v < 0 || v > 999999) return 0;
        digitos(campo, (uint64_t)v, 6);
        return 1;
    }
    const unsigned char* t = sqlite3_column_text(s, coluna);
    const int n = sqlite3_column_bytes(s, coluna);
    if (t == NULL || n > 6 || (n > 0 && t[0] == '-')) return 0;
    for (int i = 0; i < n; ++i)
        if (t[i] < 0x20 || t[i] >= 0x7F) return 0;
    memset(campo, '0', (size_t)(6 - n));
    memcpy(campo + 6 - n, t, (size_t)n);
    return 1;
}

/* A Latin-1 letter upper-cased and folded as the scale shows it. */
static unsigned char letraDaBalanca(unsigned c) {
    if (c >= 'a' && c <= 'z') return (unsigned char)(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) c -= 0x20;
    switch (c) {
        case 0xC0:
        case 0xC1:
        case 0xC2:
        case 0xC3:
            return 'A';
        case 0xC9:
        case 0xCA:
            return 'E';
        case 0xCD:
            return 'I';
        case 0xD3:
        case 0xD4:
        case 0xD5:
            return 'O';
        case 0xDA:
            return 'U';
        case 0xC7:
            return 'C';
        default:
            break;
    }
    if (c < 0x20 || c == 0x7F) return ' ';
    if (c >= 0x80 && c < 0xA0) return '?';
    return (unsigned char)c;
}

/* The description field: upper case without accents, Windows-1252, 22 characters. */
static char* campoDescricao(char* p, const unsigned char* t, int n) {
    int escritos = 0;
    for (int i = 0; i < n && escritos < kLarguraDescricao; ++escritos) {
        const unsigned b = t[i];
        if (b < 0x80) {
            *p++ = (char)letraDaBalanca(b);
            ++i;
        } else if ((b == 0xC2 || b == 0xC3) && i + 1 < n && (t[i + 1] & 0xC0) == 0x80) {
            *p++ = (char)letraDaBalanca(((b & 0x1F) << 6) | (t[i + 1] & 0x3F));
            i += 2;
        } else {
            *p++ = '?';
            ++i;
            while (i < n && (t[i] & 0xC0) == 0x80) ++i;
        }
    }
    for (; escritos < kLarguraDescricao; ++escritos) *p++ = ' ';
    return p;
}

/* Hundredths rounded half away from zero, after the four decimals a currency column keeps. */
static int64_t centesimos(sqlite3_stmt* s, int coluna) {
    const double bruto = round(sqlite3_column_double(s, coluna) * 10000.0);
    const int64_t v = (int64_t)bruto;
    const int64_t q = v / 100, r = v % 100;
    return r >= 50 ? q + 1 : r <= -50 ? q - 1 : q;
}

typedef struct {
    char iso[11];    /* yyyy-mm-dd */
    double serial;   /* days since 30/12/1899 */
    int diaDaSemana; /* 0 = Sunday */
} Hoje;

/* A date column as text (ISO) or as a day number, compared with today; -2 for a null. */
static int compararComHoje(sqlite3_stmt* s, int coluna, const Hoje* hoje) {
    switch (sqlite3_column_type(s, coluna)) {
        case SQLITE_NULL:
            return -2;
        case SQLITE_TEXT: {
            const int c = strncmp((const char*)sqlite3_column_text(s, coluna), hoje->iso, 10);
            return (c > 0) - (c < 0);
        }
        default: {
            const double d = floor(sqlite3_column_double(s, coluna));
            return (d > hoje->serial) - (d < hoje->serial);
        }
    }
}

enum { cCodigo, cUnidade, cDescricao, cPreco, cInicio, cFinal, cDias, cPromocao, cValidade };

static int64_t precoDoDia(sqlite3_stmt* s, const Hoje* hoje) {
    const int inicio = compararComHoje(s, cInicio, hoje);
    const int final = compararComHoje(s, cFinal, hoje);
    if (inicio != -2 && final != -2 && inicio <= 0 && final >= 0) {
        const unsigned char* dias = sqlite3_column_text(s, cDias);
        const int n = dias != NULL ? sqlite3_column_bytes(s, cDias) : 0;
        if (hoje->diaDaSemana >= n || dias[hoje->diaDaSemana] == '1')
            return centesimos(s, cPromocao);
    }
    return centesimos(s, cPreco);
}

static Hoje hojeLocal(void) {
    Hoje h;
    const time_t agora = time(NULL);
    struct tm t;
    localtime_r(&agora, &t);
    strftime(h.iso, sizeof h.iso, "%Y-%m-%d", &t);
    struct tm meiaNoite = {0};
    meiaNoite.tm_year = t.tm_year;
    meiaNoite.tm_mon = t.tm_mon;
    meiaNoite.tm_mday = t.tm_mday;
    meiaNoite.tm_hour = 12;
    /* 25569 days from 30/12/1899 to 01/01/1970; noon UTC keeps the division whole. */
    h.serial = floor((double)timegm(&meiaNoite) / 86400.0) + 25569.0;
    h.diaDaSemana = t.tm_wday;
    return h;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "uso: %s BASE PRODUTOS SETORES\n", argv[0]);
        return 1;
    }
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, NULL) !=
        SQLITE_OK)
        falhar(argv[1]);
    sqlite3_stmt* s = NULL;
    const char* sql =
        "SELECT Codigo, unidade, Descricao, Preco_Venda, Inicio_Promocao, Final_Promocao, "
        "DiasPromocao, preco_promocao, dias_validade FROM TABELA_PRO "
        "WHERE USA_BALANCA = 1 AND SITUACAO = 1";
    if (sqlite3_prepare_v2(db, sql, -1, &s, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    static Saida produtos, setores;
    abrir(&produtos, argv[2]);
    abrir(&setores, argv[3]);
    const Hoje hoje = hojeLocal();
    uint64_t sequencia = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        char codigo[6];
        const int64_t preco = precoDoDia(s, &hoje);
        const double validade = round(sqlite3_column_double(s, cValidade));
        if (!campoCodigo(s, cCodigo, codigo) || preco < 0 || preco > 9999999 || validade < 0 ||
            validade > 999) {
            return 3;
        }
        char* p = espaco(&produtos, 64);
        memcpy(p, codigo, 6);
        p += 6;
        const unsigned char* unidade = sqlite3_column_text(s, cUnidade);
        *p++ = unidade != NULL && (unidade[0] == 'U' || unidade[0] == 'u') ? 'U' : 'P';
        p = campoDescricao(p, sqlite3_column_text(s, cDescricao),
                           sqlite3_column_bytes(s, cDescricao));
        p = digitos(p, (uint64_t)preco, 7);
        p = digitos(p, (uint64_t)validade, 3);
        memcpy(p, "\r\n", 2);
        produtos.usados = (size_t)(p + 2 - produtos.dados);

        p = espaco(&setores, 64);
        memcpy(p, "GERAL       ", 12);
        memcpy(p + 12, codigo, 6);
        p = digitos(p + 18, ++sequencia, 4);
        memcpy(p, "000\r\n", 5);
        setores.usados = (size_t)(p + 5 - setores.dados);
    }
    if (rc != SQLITE_DONE) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    fechar(&produtos);
    fechar(&setores);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return 0;
}
