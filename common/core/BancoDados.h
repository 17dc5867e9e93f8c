#pragma once
// The suite's one database connection per run: SQLite in rollback-journal mode with a busy
// timeout, the Portuguese case-insensitive collation PTBR and the functions the rules use
// (COMO for the suite's LIKE patterns with * ? #, VAL, ISDATE, YEAR, MONTH, DAY) registered on it.
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <memory>

struct sqlite3;

namespace comum {

// A database failure carrying the Jet error number the programs show and its Portuguese description:
// 3024 file not found, 3026 disk full, 3027 read-only database, 3035 out of memory, 3043 disk or
// network error (also a database file deleted or replaced under the running program), 3049 damaged
// or not a database, 3022 duplicate value, 3163 value too long for its column, 3201 a related row
// missing (foreign key), 3260 locked by another user past the busy timeout, 3314 a required value
// missing (NOT NULL), 3317 a value refused by a validation rule, 3421 data type conversion, 3001 a
// statement the engine refused; 3000 for any other (the cursor adds 3020, 3021, 3159, 3167 and 3265).
// The engine's own (English) text is kept apart in detalhe(), for the error log only.
class ErroBanco : public std::exception {
public:
    ErroBanco(int numero, QString descricao, QString detalhe = {});
    int numero() const { return numero_; }
    const QString& descricao() const { return descricao_; }
    const QString& detalhe() const { return detalhe_; }
    const char* what() const noexcept override { return texto_.constData(); }

private:
    int numero_;
    QString descricao_;
    QString detalhe_;
    QByteArray texto_;
};

// The Portuguese description of an engine error number (empty for a number the layer never raises).
QString TextoDoErro(int numero);
// The engine's own text of the last ErroBanco made on this thread, when it has that number and
// description (empty otherwise): the error reporter logs it after the Portuguese description.
QString DetalheDoErro(int numero, const QString& descricao);

// The file as one connection sees it: the connection, its own changes and the other connections'
// commits. Two equal readings on one connection mean nothing was written in between, by anyone.
struct VersaoBanco {
    const void* conexao = nullptr;
    qint64 mudancas = -1;
    qint64 versao = -1;
    bool operator==(const VersaoBanco&) const = default;
};

class BancoDados {
public:
    // Opens an existing file (criar=false: a missing file is error 3024; a file that is not an
    // SQLite database is 3049; a folder that cannot be reached or a read failure is 3043).
    // The header and the schema are read at once; damage deeper in the file shows as 3049
    // when it is reached, or through integro(). Throws ErroBanco.
    static std::unique_ptr<BancoDados> abre(const QString& arquivo, bool criar = false);
    ~BancoDados();
    BancoDados(const BancoDados&) = delete;
    BancoDados& operator=(const BancoDados&) = delete;

    const QString& arquivo() const { return arquivo_; }
    QSqlDatabase conexao() const;

    // Every value is bound; bool binds as -1/0, Moeda as ten-thousandths, QDate as ISO text
    // ("yyyy-MM-dd"), QDateTime as "yyyy-MM-dd HH:mm:ss", an invalid date, a null QVariant or a
    // null QString as NULL. Throw ErroBanco on failure. The query that consulta returns holds a
    // read lock until it is finished or destroyed: keep it no longer than the loop over it.
    int executa(const QString& sql, const QVariantList& parametros = {});
    QSqlQuery consulta(const QString& sql, const QVariantList& parametros = {});
    // First column of the first row, or a null QVariant.
    QVariant valor(const QString& sql, const QVariantList& parametros = {});
    // A cheap reading to tell whether what was read from the file still holds (PRAGMA data_version
    // and the connection's change count). Throws ErroBanco.
    VersaoBanco versao();
    // valor() of a read that only the file's rows decide (a count): the same statement with the same
    // values on a file that nobody changed since (rows, schema, attached files) gives the value read
    // then, without running it. A list reopened, or switched away and back, counts its rows once.
    QVariant valorLembrado(const QString& sql, const QVariantList& parametros = {});
    qint64 ultimoCodigo();
    bool existeTabela(const QString& tabela);
    QStringList colunas(const QString& tabela);

    // ATTACH DATABASE ? AS apelido; the alias must be a plain identifier.
    void anexa(const QString& arquivo, const QString& apelido);
    void desanexa(const QString& apelido);
    void fecha();
    bool aberto() const;
    // The engine's quick check of the whole file: false when the file is damaged. Reads the whole
    // file, on several threads where it can (each table alone, and every page accounted for).
    // The connection has a 64 MB page cache and a 5 s busy timeout (then 3260).
    bool integro();
    // The same, but a failure that is not damage (the disk, a lock held past the wait) throws
    // ErroBanco instead of answering false.
    bool examinaInteiro();
    // The busy timeout in milliseconds: how long a statement waits for another PC's lock.
    static constexpr int EsperaPadrao = 5000;
    void defineTempoEspera(int milissegundos);
    // True when the engine could open the file for reading only (read-only file or medium): every
    // write will fail with 3027.
    bool somenteLeitura() const;
    // Depth of the open Transacao guards (0: none).
    int nivelTransacao() const { return nivelTransacao_; }

    // Binding rule used by executa/consulta, for code that prepares its own queries.
    static QVariant paraBanco(const QVariant& v);
    static ErroBanco erroDe(const class QSqlError& erro);
    // The same mapping from a SQLite result code (primary or extended), its message and the errno
    // of the failing system call (ENOSPC or EFBIG make an I/O error a full disk).
    static ErroBanco erroDe(int codigoSqlite, const QString& mensagem, int erroSistema = 0);

    // Called with the file's path when a statement on an open connection meets a damaged file
    // (3049), once per failing statement; MarcaVerificacaoCompleta by default. Returns the
    // previous one (tests count the calls).
    using AvisoDanificado = void (*)(const QString& arquivo);
    static AvisoDanificado defineAvisoDanificado(AvisoDanificado aviso);
    // The last failing call of a connection's handle, mapped as by erroDe, with that warning for a
    // damaged file: for code that steps statements on nativo() itself.
    static ErroBanco erroDaConexao(sqlite3* conexao);
    // The connection's own handle, for code that steps statements itself (the cursor).
    sqlite3* nativo() const { return nativo_; }

private:
    friend class Transacao;
    BancoDados() = default;
    QSqlQuery prepara(const QString& sql, const QVariantList& parametros);
    ErroBanco falha(const class QSqlError& erro);
    QString arquivo_;
    QString nomeConexao_;
    int nivelTransacao_ = 0;
    sqlite3* nativo_ = nullptr;
    bool aberto_ = false; // abre finished: a damage met from now on asks for the full check
    int ultimoNumero_ = 0;
    QString ultimaDescricao_, ultimoDetalhe_;
    // What valorLembrado read, for the file as versao and the schema's version were then.
    VersaoBanco lembradosNa_;
    qint64 lembradosEsquema_ = -1;
    QHash<QString, QVariant> lembrados_;
};

} // namespace comum
