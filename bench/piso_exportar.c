/* The floor of the scale export on SQLite, to measure the program against: the plain program a
 * C programmer would write for the job. It opens the database read-only with SQLite's defaults,
 * steps once over the qualifying products, formats each line with printf into a 1 MiB stdio
 * buffer, and syncs each file. It reads the fields the export reads and writes the lines the
 * export writes with the settings the benchmark runs under (Windows program, complete
 * description, sector legend "GERAL"), so that its files can be compared with the export's byte
 * for byte. Text outside Latin-1 is not its concern: each such character is written as "?", as
 * the export writes one with no Windows-1252 form.
 * Usage: piso_exportar BASE PRODUTOS SETORES. Exit status 1 on any failure, 3 when a product
 * does not fit the scale's fields (the export refuses the run then). */
#include <math.h>
#include <sqlite3.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

enum { kBuffer = 1 << 20, kLarguraDescricao = 22 };

static void falhar(const char* onde) {
    perror(onde);
    exit(1);
}

static FILE* abrir(const char* caminho) {
    FILE* f = fopen(caminho, "wb");
    if (f == NULL || setvbuf(f, NULL, _IOFBF, kBuffer) != 0) falhar(caminho);
    return f;
}

static void fechar(FILE* f) {
    if (fflush(f) != 0 || fsync(fileno(f)) != 0 || fclose(f) != 0) falhar("fechar");
}

/* The six-character code field: an integer code zero-padded, a text code as it is. */
static int campoCodigo(sqlite3_stmt* s, int coluna, char campo[7]) {
    if (sqlite3_column_type(s, coluna) == SQLITE_INTEGER) {
        const sqlite3_int64 v = sqlite3_column_int64(s, coluna);
        if (v < 0 || v > 999999) return 0;
        snprintf(campo, 7, "%06lld", (long long)v);
        return 1;
    }
    const char* t = (const char*)sqlite3_column_text(s, coluna);
    const size_t n = t != NULL ? strlen(t) : 7;
    if (n > 6 || t[0] == '-') return 0;
    for (size_t i = 0; i < n; ++i)
        if ((unsigned char)t[i] < 0x20 || (unsigned char)t[i] >= 0x7F) return 0;
    memset(campo, '0', 6 - n);
    memcpy(campo + 6 - n, t, n + 1);
    return 1;
}

/* A Latin-1 letter upper-cased and folded as the scale shows it. */
static char letraDaBalanca(unsigned c) {
    if (c >= 'a' && c <= 'z') return (char)(c - 32);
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
    return (char)c;
}

/* The description field: upper case without accents, Windows-1252, 22 characters. */
static void campoDescricao(const unsigned char* t, char campo[kLarguraDescricao + 1]) {
    int escritos = 0;
    for (size_t i = 0; t != NULL && t[i] != '\0' && escritos < kLarguraDescricao; ++escritos) {
        const unsigned b = t[i];
        if (b < 0x80) {
            campo[escritos] = letraDaBalanca(b);
            ++i;
        } else if ((b == 0xC2 || b == 0xC3) && (t[i + 1] & 0xC0) == 0x80) {
            campo[escritos] = letraDaBalanca(((b & 0x1F) << 6) | (t[i + 1] & 0x3F));
            i += 2;
        } else {
            campo[escritos] = '?';
            ++i;
            while ((t[i] & 0xC0) == 0x80) ++i;
        }
    }
    memset(campo + escritos, ' ', (size_t)(kLarguraDescricao - escritos));
    campo[kLarguraDescricao] = '\0';
}

/* Hundredths rounded half away from zero, after the four decimals a currency column keeps. */
static long long centesimos(sqlite3_stmt* s, int coluna) {
    const long long v = llround(sqlite3_column_double(s, coluna) * 10000.0);
    const long long q = v / 100, r = v % 100;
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

static long long precoDoDia(sqlite3_stmt* s, const Hoje* hoje) {
    const int inicio = compararComHoje(s, cInicio, hoje);
    const int final = compararComHoje(s, cFinal, hoje);
    if (inicio != -2 && final != -2 && inicio <= 0 && final >= 0) {
        const char* dias = (const char*)sqlite3_column_text(s, cDias);
        if (dias == NULL || hoje->diaDaSemana >= (int)strlen(dias) ||
            dias[hoje->diaDaSemana] == '1')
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
    struct tm meioDia = {0};
    meioDia.tm_year = t.tm_year;
    meioDia.tm_mon = t.tm_mon;
    meioDia.tm_mday = t.tm_mday;
    meioDia.tm_hour = 12;
    /* 25569 days from 30/12/1899 to 01/01/1970; noon UTC keeps the division whole. */
    h.serial = floor((double)timegm(&meioDia) / 86400.0) + 25569.0;
    h.diaDaSemana = t.tm_wday;
    return h;
}

int main(int argc, char** argv) {
    if (argc != 4) {
        fprintf(stderr, "uso: %s BASE PRODUTOS SETORES\n", argv[0]);
        return 1;
    }
    sqlite3* db = NULL;
    if (sqlite3_open_v2(argv[1], &db, SQLITE_OPEN_READONLY, NULL) != SQLITE_OK) falhar(argv[1]);
    sqlite3_stmt* s = NULL;
    const char* sql =
        "SELECT Codigo, unidade, Descricao, Preco_Venda, Inicio_Promocao, Final_Promocao, "
        "DiasPromocao, preco_promocao, dias_validade FROM TABELA_PRO "
        "WHERE USA_BALANCA = 1 AND SITUACAO = 1";
    if (sqlite3_prepare_v2(db, sql, -1, &s, NULL) != SQLITE_OK) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    FILE* produtos = abrir(argv[2]);
    FILE* setores = abrir(argv[3]);
    const Hoje hoje = hojeLocal();
    long sequencia = 0;
    int rc;
    while ((rc = sqlite3_step(s)) == SQLITE_ROW) {
        char codigo[7], descricao[kLarguraDescricao + 1];
        const long long preco = precoDoDia(s, &hoje);
        const double validade = round(sqlite3_column_double(s, cValidade));
        if (!campoCodigo(s, cCodigo, codigo) || preco < 0 || preco > 9999999 || validade < 0 ||
            validade > 999) {
            return 3;
        }
        const char* unidade = (const char*)sqlite3_column_text(s, cUnidade);
        campoDescricao(sqlite3_column_text(s, cDescricao), descricao);
        fprintf(produtos, "%s%c%s%07lld%03d\r\n", codigo,
                unidade != NULL && (unidade[0] == 'U' || unidade[0] == 'u') ? 'U' : 'P', descricao,
                preco, (int)validade);
        fprintf(setores, "%-12s%s%04ld000\r\n", "GERAL", codigo, ++sequencia);
    }
    if (rc != SQLITE_DONE) {
        fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        return 1;
    }
    fechar(produtos);
    fechar(setores);
    sqlite3_finalize(s);
    sqlite3_close(db);
    return 0;
}
