#include "ArquivoMorto.h"
#include "BancoDados.h"
#include "Caminhos.h"
#include "Transacao.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <limits>
#include <unistd.h>

namespace comum {

namespace {

// Jet's numbers for the failures met outside the engine.
constexpr int ErroArquivoNaoEncontrado = 3024;
constexpr int ErroDisco = 3043;
constexpr int ErroCaminhoInvalido = 3044;
constexpr int ErroAbrirArquivo = 3051;
constexpr int ErroTabelaNaoEncontrada = 3078;

// Fixed: only this file's code attaches under it, and never twice at once.
const QString Apelido = QStringLiteral("arqmorto");

QString nativo(const QString& caminho) {
    return QDir::toNativeSeparators(caminho);
}

// Host names may hold characters a shared folder does not take in a file name.
QString maquina() {
    QString nome = QSysInfo::machineHostName();
    static const QRegularExpression fora(QStringLiteral("[^A-Za-z0-9-]"));
    nome.replace(fora, QStringLiteral("_"));
    return nome.isEmpty() ? QStringLiteral("pc") : nome;
}

// ".~200903morto.mdb.<pc>.<pid>.tmp": the PC and the process say whose copy it is, so a later run
// deletes only its own dead copies and never a copy another PC or program is still making.
QString nomeTemporario(const QString& nomeMes) {
    return QStringLiteral(".~%1.%2.%3.tmp").arg(nomeMes, maquina()).arg(qint64(::getpid()));
}

bool processoVivo(qint64 pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// Copies the model byte by byte and forces it to disk, so the rename never publishes a partial file.
void copiaModelo(const QString& modelo, const QString& destino) {
    QFile de(modelo);
    QFile para(destino);
    const auto falha = [&] {
        para.close();
        QFile::remove(destino);
        return ErroBanco(
            ErroDisco, QStringLiteral("Não foi possível copiar '%1' para '%2'.").arg(nativo(modelo), nativo(destino)));
    };
    if (!de.open(QIODevice::ReadOnly)) throw ErroBanco(ErroArquivoNaoEncontrado, nativo(modelo));
    if (!para.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw falha();
    while (!de.atEnd()) {
        const QByteArray bloco = de.read(1 << 20);
        if (bloco.isEmpty() && de.error() != QFileDevice::NoError) throw falha();
        if (para.write(bloco) != bloco.size()) throw falha();
    }
    if (!para.flush() || ::fsync(para.handle()) != 0) throw falha();
    para.close();
}

// Puts the complete copy in place unless a month file of that name appeared meanwhile (another PC
// archiving the same month): theirs is kept and ours dropped. Returns false when theirs won.
bool publica(const QString& temporario, const QString& destino) {
    const QByteArray de = QFile::encodeName(temporario), para = QFile::encodeName(destino);
    if (::renameat2(AT_FDCWD, de.constData(), AT_FDCWD, para.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno == EEXIST) return false;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the no-replace rename: a hard link fails on an existing name too.
    if (::link(de.constData(), para.constData()) == 0) {
        QFile::remove(temporario);
        return true;
    }
    if (errno == EEXIST) return false;
    // Neither: the plain rename, after looking once more.
    if (QFileInfo::exists(destino)) return false;
    return std::rename(de.constData(), para.constData()) == 0;
}

// Detaches on every way out. A detach that fails after the commit must not turn moved rows into a
// reported failure; the next attach under this alias would report it.
struct Anexo {
    BancoDados& banco;
    Anexo(BancoDados& b, const QString& arquivo) : banco(b) { banco.anexa(arquivo, Apelido); }
    ~Anexo() {
        try {
            banco.desanexa(Apelido);
        } catch (const ErroBanco&) {
        }
    }
};

QStringList colunasDe(BancoDados& banco, const QString& tabela, const QString& esquema) {
    QStringList r;
    QSqlQuery q =
        banco.consulta(QStringLiteral("SELECT name FROM pragma_table_info(?, ?) ORDER BY cid"), {tabela, esquema});
    while (q.next())
        r << q.value(0).toString();
    return r;
}

QString identificador(const QString& nome) {
    return QLatin1Char('"') + QString(nome).replace('"', "\"\"") + QLatin1Char('"');
}

} // namespace

QString NomeArquivoMorto(int ano, int mes) {
    return QStringLiteral("%1%2morto.mdb").arg(ano, 4, 10, QLatin1Char('0')).arg(mes, 2, 10, QLatin1Char('0'));
}

QString CaminhoArquivoMorto(const QString& pastaMorto, int ano, int mes) {
    return ResolveCaminho(pastaMorto, NomeArquivoMorto(ano, mes));
}

int ApagaSobrasDeCopia(const QString& pastaMorto) {
    static const QRegularExpression re(QStringLiteral("^\\.~\\d{6}morto\\.mdb\\.(.+)\\.(\\d+)\\.tmp$"),
                                       QRegularExpression::CaseInsensitiveOption);
    const QString eu = maquina();
    int apagados = 0;
    const QDir pasta(pastaMorto);
    for (const QString& nome : pasta.entryList(QDir::Files | QDir::Hidden)) {
        const auto m = re.match(nome);
        if (!m.hasMatch() || m.captured(1) != eu || processoVivo(m.captured(2).toLongLong())) continue;
        if (QFile::remove(pasta.filePath(nome))) ++apagados;
    }
    return apagados;
}

QString CriaArquivoMorto(const QString& pastaMorto, int ano, int mes) {
    if (!QFileInfo(pastaMorto).isDir())
        throw ErroBanco(ErroCaminhoInvalido,
                        QStringLiteral("A pasta do arquivo morto '%1' não existe.").arg(nativo(pastaMorto)));
    const QString destino = CaminhoArquivoMorto(pastaMorto, ano, mes);
    if (QFileInfo::exists(destino)) return destino;
    const QString modelo = ResolveCaminho(pastaMorto, QStringLiteral("Modelo.mdb"));
    if (!QFileInfo::exists(modelo))
        throw ErroBanco(ErroArquivoNaoEncontrado,
                        QStringLiteral("O modelo do arquivo morto '%1' não existe.").arg(nativo(modelo)));
    ApagaSobrasDeCopia(pastaMorto);
    const QString temporario =
        QDir(QFileInfo(destino).absolutePath()).filePath(nomeTemporario(NomeArquivoMorto(ano, mes)));
    QFile::remove(temporario); // this very process's own, from a copy that failed to clean up
    copiaModelo(modelo, temporario);
    if (!publica(temporario, destino)) {
        QFile::remove(temporario);
        if (!QFileInfo::exists(destino))
            throw ErroBanco(ErroDisco,
                            QStringLiteral("Não foi possível criar o arquivo morto '%1'.").arg(nativo(destino)));
    }
    return destino;
}

int MoveParaArquivoMorto(BancoDados& banco, const QString& arquivoMes, const QString& tabela, const QString& condicao,
                         const QVariantList& parametros, const std::function<void(BancoDados&)>& escrituracao) {
    return MoveParaArquivoMorto(banco, arquivoMes, {{tabela, condicao, parametros}}, escrituracao).value(0);
}

namespace {

void validaNomes(const QList<TabelaMorta>& tabelas) {
    static const QRegularExpression simples(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    for (const TabelaMorta& t : tabelas)
        if (!simples.match(t.tabela).hasMatch() || (!t.chave.isEmpty() && !simples.match(t.chave).hasMatch()))
            throw ErroBanco(3000, QStringLiteral("Nome de tabela inválido: %1").arg(t.tabela));
}

// SQLite refuses ATTACH inside a transaction; a caller's open guard would also commit our rows.
void foraDeTransacao(BancoDados& banco) {
    if (banco.nivelTransacao() > 0)
        throw ErroBanco(3000, QStringLiteral("O arquivo morto não pode ser anexado dentro de uma transação."));
}

QString grupoDe(const TabelaMorta& t) {
    return t.grupo.isEmpty() ? t.tabela : t.grupo;
}

bool temChave(const QList<TabelaMorta>& tabelas) {
    return std::any_of(tabelas.begin(), tabelas.end(), [](const TabelaMorta& t) { return !t.chave.isEmpty(); });
}

QString onde(const TabelaMorta& t) {
    return t.condicao.trimmed().isEmpty() ? QStringLiteral("1") : QStringLiteral("(%1)").arg(t.condicao);
}

// The records the month file already holds, by group, decided once before anything is copied: the
// copy and the delete then pick the same rows, though the file gains the copied ones in between.
void listaRepetidos(BancoDados& banco, const QList<TabelaMorta>& tabelas) {
    if (!temChave(tabelas)) return;
    banco.executa(QStringLiteral("CREATE TEMP TABLE IF NOT EXISTS %1_repetidos (grupo TEXT, chave)").arg(Apelido));
    banco.executa(QStringLiteral("DELETE FROM temp.%1_repetidos").arg(Apelido));
    for (const TabelaMorta& t : tabelas) {
        if (t.chave.isEmpty()) continue;
        QVariantList p{grupoDe(t)};
        p << t.parametros;
        banco.executa(QStringLiteral("INSERT INTO temp.%1_repetidos (grupo, chave) SELECT DISTINCT ?, a.%3 FROM "
                                     "%1.%2 AS a WHERE a.%3 IN (SELECT %3 FROM main.%2 WHERE %4)")
                          .arg(Apelido, t.tabela, t.chave, onde(t)),
                      p);
    }
}

QString condicaoNova(const TabelaMorta& t) {
    if (t.chave.isEmpty()) return onde(t);
    return QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM temp.%2_repetidos AS r WHERE r.grupo = ? AND r.chave = "
                          "main.%3.%4)")
        .arg(onde(t), Apelido, t.tabela, t.chave);
}

QVariantList parametrosNovos(const TabelaMorta& t) {
    QVariantList p = t.parametros;
    if (!t.chave.isEmpty()) p << grupoDe(t);
    return p;
}

// The rows of each keyed table whose record the group already has in the month file. With
// `lista`, from the list listaRepetidos made; without, from the file itself.
QList<int> contaRepetidas(BancoDados& banco, const QList<TabelaMorta>& tabelas, bool lista) {
    QList<int> r;
    for (const TabelaMorta& t : tabelas) {
        if (t.chave.isEmpty()) {
            r << 0;
            continue;
        }
        QVariantList p = t.parametros;
        QString la;
        if (lista) {
            la = QStringLiteral("EXISTS (SELECT 1 FROM temp.%1_repetidos AS r WHERE r.grupo = ? AND r.chave = "
                                "main.%2.%3)")
                     .arg(Apelido, t.tabela, t.chave);
            p << grupoDe(t);
        } else {
            QStringList em;
            for (const TabelaMorta& outra : tabelas)
                if (!outra.chave.isEmpty() && grupoDe(outra) == grupoDe(t))
                    em << QStringLiteral("EXISTS (SELECT 1 FROM %1.%2 AS a WHERE a.%3 = main.%4.%5)")
                              .arg(Apelido, outra.tabela, outra.chave, t.tabela, t.chave);
            la = QStringLiteral("(%1)").arg(em.join(QStringLiteral(" OR ")));
        }
        r << banco.valor(QStringLiteral("SELECT count(*) FROM main.%1 WHERE %2 AND %3").arg(t.tabela, onde(t), la), p)
                 .toInt();
    }
    return r;
}

} // namespace

QList<int> RepetidasNoArquivoMorto(BancoDados& banco, const QString& arquivoMes, const QList<TabelaMorta>& tabelas) {
    validaNomes(tabelas);
    foraDeTransacao(banco);
    if (!temChave(tabelas) || !QFileInfo::exists(arquivoMes)) return QList<int>(tabelas.size(), 0);
    Anexo anexo(banco, arquivoMes);
    for (const TabelaMorta& t : tabelas)
        if (colunasDe(banco, t.tabela, Apelido).isEmpty())
            throw ErroBanco(ErroTabelaNaoEncontrada,
                            QStringLiteral("O arquivo '%1' não é um arquivo morto: falta a tabela '%2'.")
                                .arg(nativo(arquivoMes), t.tabela));
    LeituraUnica leitura(banco);
    return contaRepetidas(banco, tabelas, false);
}

QList<int> MoveParaArquivoMorto(BancoDados& banco, const QString& arquivoMes, const QList<TabelaMorta>& tabelas,
                                const std::function<void(BancoDados&)>& escrituracao, QList<int>* repetidas) {
    validaNomes(tabelas);
    foraDeTransacao(banco);
    const QFileInfo info(arquivoMes);
    if (!info.exists()) throw ErroBanco(ErroArquivoNaoEncontrado, nativo(arquivoMes));
    if (!info.isWritable() || !QFileInfo(info.absolutePath()).isWritable())
        throw ErroBanco(ErroAbrirArquivo,
                        QStringLiteral("O arquivo morto '%1' não pode ser gravado.").arg(nativo(arquivoMes)));

    Anexo anexo(banco, arquivoMes);
    QStringList listas;
    for (const TabelaMorta& t : tabelas) {
        const QStringList nossas = colunasDe(banco, t.tabela, QStringLiteral("main"));
        const QStringList deles = colunasDe(banco, t.tabela, Apelido);
        if (deles.isEmpty())
            throw ErroBanco(ErroTabelaNaoEncontrada,
                            QStringLiteral("O arquivo '%1' não é um arquivo morto: falta a tabela '%2'.")
                                .arg(nativo(arquivoMes), t.tabela));
        QSet<QString> temDeles;
        for (const QString& c : deles)
            temDeles.insert(c.toLower());
        QStringList lista;
        for (const QString& c : nossas) {
            // Rows are moved whole or not at all: a column the file lacks would be lost.
            if (!temDeles.contains(c.toLower()))
                throw ErroBanco(ErroTabelaNaoEncontrada,
                                QStringLiteral("O arquivo '%1' não tem a coluna '%2' da tabela '%3'.")
                                    .arg(nativo(arquivoMes), c, t.tabela));
            lista << identificador(c);
        }
        listas << lista.join(QStringLiteral(", "));
    }

    QList<int> copiadas, movidas;
    Transacao transacao(banco);
    // First, while the rows are still in the tables and the month file may already hold others.
    if (escrituracao) escrituracao(banco);
    listaRepetidos(banco, tabelas);
    if (repetidas) *repetidas = contaRepetidas(banco, tabelas, true);
    for (int i = 0; i < tabelas.size(); ++i)
        copiadas << banco.executa(QStringLiteral("INSERT INTO %1.%2 (%3) SELECT %3 FROM main.%2 WHERE %4")
                                      .arg(Apelido, tabelas[i].tabela, listas[i], condicaoNova(tabelas[i])),
                                  parametrosNovos(tabelas[i]));
    for (int i = int(tabelas.size()) - 1; i >= 0; --i)
        movidas.prepend(banco.executa(
            QStringLiteral("DELETE FROM main.%1 WHERE %2").arg(tabelas[i].tabela, condicaoNova(tabelas[i])),
            parametrosNovos(tabelas[i])));
    for (int i = 0; i < tabelas.size(); ++i)
        if (copiadas[i] != movidas[i])
            throw ErroBanco(3000, QStringLiteral("%1 linhas copiadas e %2 apagadas de '%3': nada foi transferido.")
                                      .arg(copiadas[i])
                                      .arg(movidas[i])
                                      .arg(tabelas[i].tabela));
    transacao.confirma();
    return movidas;
}

} // namespace comum
