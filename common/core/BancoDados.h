#pragma once
// The suite's one database connection per run: SQLite in rollback-journal mode with a busy
// timeout, the Portuguese case-insensitive collation PTBR and the functions the rules use
// (COMO for the original LIKE patterns, VAL, ISDATE) registered on it.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <exception>
#include <memory>

namespace comum {

// A database failure carrying the original engine's error number where one applies:
// 3024 file not found, 3043 disk or network error, 3049 damaged or not a database,
// 3022 duplicate value, 3163 value too long for its column, 3260 locked by another user,
// 3021 no current record; other failures keep 3000 + SQLite's primary code.
class ErroBanco : public std::exception {
public:
    ErroBanco(int numero, QString descricao);
    int numero() const { return numero_; }
    const QString& descricao() const { return descricao_; }
    const char* what() const noexcept override { return texto_.constData(); }

private:
    int numero_;
    QString descricao_;
    QByteArray texto_;
};

class BancoDados {
public:
    // Opens an existing file (criar=false: a missing file is error 3024; a file that is not an
    // SQLite database is 3049). Throws ErroBanco.
    static std::unique_ptr<BancoDados> abre(const QString& arquivo, bool criar = false);
    ~BancoDados();
    BancoDados(const BancoDados&) = delete;
    BancoDados& operator=(const BancoDados&) = delete;

    const QString& arquivo() const { return arquivo_; }
    QSqlDatabase conexao() const;

    // Every value is bound; bool binds as -1/0, Moeda as ten-thousandths, QDate as ISO text,
    // an invalid QDate or a null QVariant as NULL. Throw ErroBanco on failure.
    int executa(const QString& sql, const QVariantList& parametros = {});
    QSqlQuery consulta(const QString& sql, const QVariantList& parametros = {});
    // First column of the first row, or a null QVariant.
    QVariant valor(const QString& sql, const QVariantList& parametros = {});
    qint64 ultimoCodigo();
    bool existeTabela(const QString& tabela);
    QStringList colunas(const QString& tabela);

    // ATTACH DATABASE ? AS apelido; the alias must be a plain identifier.
    void anexa(const QString& arquivo, const QString& apelido);
    void desanexa(const QString& apelido);
    void fecha();

    // Binding rule used by executa/consulta, for code that prepares its own queries.
    static QVariant paraBanco(const QVariant& v);
    static ErroBanco erroDe(const class QSqlError& erro);

private:
    BancoDados() = default;
    QString arquivo_;
    QString nomeConexao_;
};

} // namespace comum
