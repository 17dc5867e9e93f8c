#include "TesteBanco.h"
#include "BancoDados.h"
#include "Caminhos.h"
#include "Erros.h"
#include "ParaAoSair.h"
#include "PastasPrograma.h"
#include "Programa.h"
#include "Servicos.h"
#include "UsoBanco.h"
#include "Verificacao.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace comum {

namespace {

QString Nome(const QString& identificador) {
    return QLatin1Char('"') + QString(identificador).replace('"', QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The full check walks the b-trees, a page here and a page there: from a cold cache, on a loaded
// disk or a share, each page is a separate wait, and a busy file took tens of seconds. One
// sequential pass puts the file in the system's cache, and the check then reads memory.
void LeEmSequencia(const QString& caminho, const std::atomic<bool>* para = nullptr) {
    const int fd = ::open(QFile::encodeName(caminho).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
    QByteArray bloco(1 << 20, Qt::Uninitialized);
    while ((!para || !*para) && ::read(fd, bloco.data(), size_t(bloco.size())) > 0) {
    }
    ::close(fd);
}

// The open reads the header and the schema. The whole file is read only when asked: on a busy
// database over a share that is seconds, and a damaged page met later marks the file for the
// next start anyway.
int AbreTeste(const QString& caminho, bool completa) {
    try {
        auto banco = BancoDados::abre(caminho);
        if (completa) {
            // The sequential pass runs beside the check: the check's threads find most pages
            // already read, and those they reach first the pass then finds in memory.
            // A check cancelled or ended early stops the pass too.
            std::atomic<bool> para{false};
            std::thread leitura([&caminho, &para] { LeEmSequencia(caminho, &para); });
            const ParaAoSair espera(leitura, para);
            return banco->examinaInteiro() ? 0 : 3049;
        }
        QSqlQuery q = banco->consulta(QStringLiteral("PRAGMA quick_check(sqlite_master)"));
        if (!q.next() || q.value(0).toString() != QLatin1String("ok")) return 3049;
        return 0;
    } catch (const ErroBanco& e) {
        return e.numero();
    } catch (...) {
        return 3049;
    }
}

QString NomeLivre(const QString& base, const QString& sufixo) {
    QString nome = base + sufixo;
    for (int i = 2; QFileInfo::exists(nome) || QFileInfo::exists(nome + QStringLiteral("-journal")); ++i)
        nome = base + QStringLiteral(" (%1)").arg(i) + sufixo;
    return nome;
}

bool Renomeia(const QString& de, const QString& para) {
    if (!QFile::rename(de, para)) return false;
    // a journal left by a broken write belongs to its own file, never to the rebuilt one
    if (QFileInfo::exists(de + QStringLiteral("-journal")))
        QFile::rename(de + QStringLiteral("-journal"), para + QStringLiteral("-journal"));
    return true;
}

bool Copia(QSqlDatabase& origem, const QString& destino);

// Copies the rows a query can still read into the prepared insert; false when reading stopped
// on a damaged page.
bool CopiaLinhas(QSqlQuery& leitura, QSqlQuery& insercao, qint64& ultimo, int& copiadas) {
    while (leitura.next()) {
        const QSqlRecord r = leitura.record();
        ultimo = r.value(0).toLongLong();
        for (int i = 1; i < r.count(); ++i)
            insercao.bindValue(i - 1, r.value(i));
        // a row that no longer fits its table is left behind
        if (insercao.exec()) ++copiadas;
    }
    return !leitura.lastError().isValid();
}

// In rowid order up to the first damaged page, then from the end backwards down to it.
int CopiaTabela(QSqlDatabase& origem, BancoDados& novo, const QString& tabela) {
    QSqlQuery colunas(origem);
    if (!colunas.exec(QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(Nome(tabela)))) return 0;
    const QSqlRecord registro = colunas.record();
    QStringList nomes, marcas;
    for (int i = 0; i < registro.count(); ++i) {
        nomes << Nome(registro.fieldName(i));
        marcas << QStringLiteral("?");
    }
    QSqlQuery insercao(novo.conexao());
    if (!insercao.prepare(QStringLiteral("INSERT OR IGNORE INTO main.%1 (%2) VALUES (%3)")
                              .arg(Nome(tabela), nomes.join(','), marcas.join(','))))
        return 0;
    int copiadas = 0;
    qint64 ultimo = std::numeric_limits<qint64>::min();
    {
        QSqlQuery leitura(origem);
        leitura.setForwardOnly(true);
        if (leitura.exec(QStringLiteral("SELECT rowid, * FROM %1 ORDER BY rowid").arg(Nome(tabela))) &&
            CopiaLinhas(leitura, insercao, ultimo, copiadas))
            return copiadas;
    }
    QSqlQuery leitura(origem);
    leitura.setForwardOnly(true);
    qint64 topo = 0;
    leitura.prepare(QStringLiteral("SELECT rowid, * FROM %1 WHERE rowid > ? ORDER BY rowid DESC").arg(Nome(tabela)));
    leitura.addBindValue(ultimo);
    if (leitura.exec()) CopiaLinhas(leitura, insercao, topo, copiadas);
    return copiadas;
}

// Reads the damaged file on a connection of its own: a damaged page met by a reader must not
// spoil the writer's transaction.
bool Reconstroi(const QString& danificado, const QString& destino) {
    const QString nomeLeitura = QStringLiteral("comum_reparo_leitura");
    bool ok = false;
    {
        QSqlDatabase origem = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nomeLeitura);
        origem.setDatabaseName(danificado);
        origem.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (origem.open()) ok = Copia(origem, destino);
        origem.close();
    }
    QSqlDatabase::removeDatabase(nomeLeitura);
    return ok;
}

bool Copia(QSqlDatabase& origem, const QString& destino) {
    struct Objeto {
        QString tipo, nome, sql;
    };
    QList<Objeto> objetos;
    {
        QSqlQuery q(origem);
        if (!q.exec(QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid")))
            return false;
        while (q.next())
            objetos.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
        if (q.lastError().isValid() || objetos.isEmpty()) return false;
    }
    auto novo = BancoDados::abre(destino, true);
    novo->executa(QStringLiteral("PRAGMA foreign_keys = OFF"));
    novo->executa(QStringLiteral("BEGIN"));
    for (const auto& o : objetos)
        if (o.tipo == QLatin1String("table") && !o.nome.startsWith(QLatin1String("sqlite_"))) {
            novo->executa(o.sql);
            CopiaTabela(origem, *novo, o.nome);
        }
    {
        // counters keep their last value, so codes of deleted rows are never issued again
        QSqlQuery seq(origem);
        if (seq.exec(QStringLiteral("SELECT name, seq FROM sqlite_sequence")))
            while (seq.next()) {
                novo->executa(QStringLiteral("DELETE FROM main.sqlite_sequence WHERE name = ?"), {seq.value(0)});
                novo->executa(QStringLiteral("INSERT INTO main.sqlite_sequence (name, seq) VALUES (?, ?)"),
                              {seq.value(0), seq.value(1)});
            }
    }
    for (const auto& o : objetos) {
        if (o.tipo == QLatin1String("table")) continue;
        try {
            novo->executa(o.sql);
        } catch (const ErroBanco&) {
            // an index whose rows no longer agree is simply not rebuilt
        }
    }
    novo->executa(QStringLiteral("COMMIT"));
    novo->fecha();
    return true;
}

// 0 when the copy opens, passes the full check and holds the company table; else the engine's
// number (3049 damaged or not a database, 3343 a database of another system).
int VerificaCopia(const QString& arquivo) {
    int r = 0;
    try {
        LeEmSequencia(arquivo);
        auto banco = BancoDados::abre(arquivo);
        if (!banco->integro())
            r = 3049;
        else if (!banco->existeTabela(QStringLiteral("DadosEmpresa")))
            r = 3343;
        banco->fecha();
    } catch (const ErroBanco& e) {
        r = e.numero();
    } catch (...) {
        r = 3049;
    }
    // a journal the open could not roll back means a copy never finished
    if (r == 0 && QFileInfo::exists(arquivo + QStringLiteral("-journal"))) r = 3049;
    // the damage met by the check asked for a full check of the copy: the copy is dealt with here
    QFile::remove(ArquivoVerificacao(arquivo));
    return r;
}

// Only a start holding TravaRecuperacao, which has just seen the name free, puts a file there, so a
// plain rename cannot replace anything. The folder's entry is forced to disk with it.
bool PoeNoLugar(const QString& novo, const QString& destino) {
    if (std::rename(QFile::encodeName(novo).constData(), QFile::encodeName(destino).constData()) != 0) return false;
    const int fd =
        ::open(QFile::encodeName(QFileInfo(destino).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    return true;
}

// The Erros.txt block of a recovery; written while the recovery holds its lock, so the block
// and the file put back go together.
void Guarda(const QString& pasta, const QString& log, int numero) {
    const QDateTime agora = servicos().relogio ? servicos().relogio->agora() : QDateTime::currentDateTime();
    GravaErro(ResolveCaminho(pasta, QStringLiteral("Erros.txt")),
              LinhasErro(agora, QStringLiteral("Recuperando a cópia da compactação"), log, numero));
}

// What the user is told of a recovery, shown once the recovery's lock is let go.
struct AvisoRecuperacao {
    QString texto;
    int estilo = 0;
    QString titulo;
};

} // namespace

CopiaDaCompactacao RecuperaCopiaDaCompactacao(const QString& caminhoBanco, QString* recuperado, QString* guardada) {
    const QFileInfo info(caminhoBanco);
    const QString pasta = info.absolutePath();
    const auto noDisco = [&] { return ResolveCaminho(pasta, info.fileName()); };
    const auto aindaFalta = [&] { return !QFileInfo(noDisco()).exists(); };
    const auto copia = [&] { return ResolveCaminho(pasta, info.fileName().chopped(3) + QStringLiteral("new")); };
    // The name as it now is on disk: a start whose path was spelled while the file was missing finds
    // the file another start put back under the copy's spelling.
    const auto nada = [&] {
        if (recuperado) *recuperado = noDisco();
        return CopiaDaCompactacao::Nenhuma;
    };
    if (info.fileName().size() < 3 || !aindaFalta() || !QFileInfo(copia()).isFile()) return nada();
    AvisoRecuperacao aviso;
    CopiaDaCompactacao resultado = CopiaDaCompactacao::Nenhuma;
    {
        TravaRecuperacao trava(caminhoBanco);
        // another start may have dealt with it while this one waited
        const QString novo = copia();
        if (!aindaFalta() || !QFileInfo(novo).isFile()) return nada();
        const QString nomeNovo = QFileInfo(novo).fileName();
        // the name the copy stood for, in the copy's own spelling
        const QString destino = pasta + QLatin1Char('/') + nomeNovo.chopped(3) + info.fileName().right(3);
        const QString nomeDestino = QFileInfo(destino).fileName();
        const int r = VerificaCopia(novo);
        if (r == 0 && PoeNoLugar(novo, destino)) {
            // an office's database is written by its users, whatever access the copy was left with
            const QFile::Permissions acesso = QFile::permissions(destino);
            if (!(acesso & QFile::WriteOwner))
                QFile::setPermissions(destino, acesso | QFile::WriteOwner | QFile::WriteUser);
            if (recuperado) *recuperado = destino;
            Guarda(pasta,
                   QStringLiteral("%1 não encontrado; a cópia da compactação %2 foi verificada e colocada de volta "
                                  "como %1.")
                       .arg(nomeDestino, nomeNovo),
                   0);
            aviso = {QStringLiteral("O arquivo %1 não foi encontrado, mas a cópia completa de uma compactação "
                                    "interrompida (%2) estava na pasta.\rA cópia foi verificada e colocada de volta "
                                    "como %1.")
                         .arg(nomeDestino, nomeNovo),
                     vb::Information | vb::OKOnly, QStringLiteral("Banco de Dados Recuperado")};
            resultado = CopiaDaCompactacao::Recuperada;
        } else {
            const int numero = r != 0 ? r : 3043;
            const QDateTime agora = servicos().relogio ? servicos().relogio->agora() : QDateTime::currentDateTime();
            const QString guardado =
                NomeLivre(pasta + QLatin1Char('/') + QFileInfo(novo).completeBaseName() + QLatin1Char(' ') +
                              agora.toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")),
                          QLatin1Char('.') + QFileInfo(novo).suffix());
            const bool renomeada = r != 0 && Renomeia(novo, guardado);
            if (renomeada && guardada) *guardada = guardado;
            const QString ondeFicou =
                renomeada ? QStringLiteral("A cópia foi guardada como \"%1\".").arg(QFileInfo(guardado).fileName())
                          : QStringLiteral("A cópia ficou como %1.").arg(nomeNovo);
            const QString motivo =
                r != 0 ? QStringLiteral("não passou na verificação") : QStringLiteral("não pôde ser colocada de volta");
            Guarda(pasta,
                   QStringLiteral("%1 não encontrado; a cópia da compactação %2 %3. %4")
                       .arg(nomeDestino, nomeNovo, motivo, ondeFicou),
                   numero);
            aviso = {QStringLiteral("O arquivo %1 não foi encontrado, e a cópia de uma compactação interrompida (%2) "
                                    "%3.\r%4\rSolicite ajuda do Adm. de Sistema.")
                         .arg(nomeDestino, nomeNovo, motivo, ondeFicou),
                     vb::Critical | vb::OKOnly, QStringLiteral("Cópia da Compactação com Defeito")};
            resultado = renomeada ? CopiaDaCompactacao::Guardada : CopiaDaCompactacao::Ficou;
        }
    }
    // Told after the lock is let go: another PC starting now opens the file put back (or finds the
    // copy kept) while this message is still open.
    if (servicos().mensagens) servicos().mensagens->MsgBox(aviso.texto, aviso.estilo, aviso.titulo);
    return resultado;
}

bool ReparaBanco(const QString& caminho, QString* guardado) {
    const QFileInfo info(caminho);
    if (!info.isFile()) return false;
    const QString base = info.absolutePath() + '/' + info.completeBaseName();
    const QString danificado = NomeLivre(base + QStringLiteral(" danificado"), '.' + info.suffix());
    const QString temporario = NomeLivre(base + QStringLiteral(" reparo"), '.' + info.suffix());
    const QByteArray nome = QFile::encodeName(caminho);
    // The damaged file keeps its name until the rebuilt one replaces it in one step: a run killed
    // while it rebuilds (seconds on a busy file) leaves the damaged database, never none.
    bool ok = false;
    try {
        ok = Reconstroi(caminho, temporario);
    } catch (...) {
        ok = false;
    }
    // the damaged file is kept beside it: a second name for the same file, or a copy
    bool guardou = false;
    if (ok)
        guardou = ok = ::link(nome.constData(), QFile::encodeName(danificado).constData()) == 0 ||
                       QFile::copy(caminho, danificado);
    // the rebuilt file keeps the access the installation gave the damaged one
    if (ok) QFile::setPermissions(temporario, info.permissions());
    // a journal left by a broken write belongs to the damaged file, never to the rebuilt one
    const QString jornal = caminho + QStringLiteral("-journal");
    const QString jornalGuardado = danificado + QStringLiteral("-journal");
    const bool moveJornal = ok && QFileInfo::exists(jornal);
    if (moveJornal) ok = QFile::rename(jornal, jornalGuardado);
    if (ok) ok = std::rename(QFile::encodeName(temporario).constData(), nome.constData()) == 0;
    if (!ok) {
        if (moveJornal) QFile::rename(jornalGuardado, jornal);
        QFile::remove(temporario);
        QFile::remove(temporario + QStringLiteral("-journal"));
        if (guardou) QFile::remove(danificado);
        return false;
    }
    if (guardado) *guardado = danificado;
    return true;
}

int TestaBanco(const QString& caminho) {
    return TestaBanco(caminho, false);
}

int TestaBanco(const QString& caminhoDado, bool completa) {
    QString caminho = caminhoDado;
    // the copy put back has just passed the full check
    const bool recuperado = RecuperaCopiaDaCompactacao(caminhoDado, &caminho) == CopiaDaCompactacao::Recuperada;
    QString pedido = PedidoVerificacaoCompleta(caminho);
    completa = completa || !pedido.isEmpty();
    bool reparado = false;
    for (;;) {
        const int erro = AbreTeste(caminho, completa && !(recuperado && !reparado));
        // the request is answered by a full check that passed or by a rebuilt file
        if (erro == 0 && (completa || reparado)) LimpaVerificacaoCompleta(caminho, pedido);
        if (erro != 3049 || reparado) return erro;
        // the damage just met may have asked for the check itself: the rebuilt file answers it too
        pedido = PedidoVerificacaoCompleta(caminho);
        // The repair replaces the file: never under another program that has it open.
        {
            UsoExclusivo uso(caminho);
            if (!uso.obtido()) {
                MostraBancoEmUso();
                return erro;
            }
            // a failed repair is not reported: the second open decides
            ReparaBanco(caminho);
        }
        reparado = true;
    }
}

int AbrindoBanco() {
    Programa& p = programa();
    p.CaminhoBanco = NosDados(QStringLiteral("Dados\\empresa.mdb"));
    const QString pasta = NosDados(QStringLiteral("Dados\\"));
    if (!QDir::setCurrent(pasta)) return SemPastaDados;
    // A run of this program that never ended cleanly may have left the file half-written.
    const bool interrompido = MarcaBancoEmUso(p.CaminhoBanco);
    const int r = TestaBanco(p.CaminhoBanco, interrompido);
    if (r != 0) DesmarcaBancoEmUso(p.CaminhoBanco);
    // a compaction's copy put back is now the file the name finds
    if (r == 0) p.CaminhoBanco = NosDados(QStringLiteral("Dados\\empresa.mdb"));
    if (r == 0 || !servicos().mensagens) return r;
    if (r == 3049)
        servicos().mensagens->MsgBox(QStringLiteral("Arquivo de banco de dados empresa.mdb corrompido\rou não é .mdb. "
                                                    "Solicite ajuda do Adm. de Sistema"),
                                     vb::Critical | vb::OKOnly, QStringLiteral("Arquivo corrompido ou com defeitos"));
    else if (r == 3024 && p.identidade.avisaBancoAusente)
        servicos().mensagens->MsgBox(
            QStringLiteral("O arquivo empresa.mdb não foi encontrado.\rSolicite ajuda de uma pessoa experiente."),
            vb::Critical | vb::OKOnly, QStringLiteral("Arquivo não encontrado"));
    else
        servicos().mensagens->MsgBox(QStringLiteral("Solicite ajuda do Adm. de Sistema\rBanco de dados não encontrado\r"
                                                    "ou com formato .mdb impróprio!"),
                                     vb::Critical | vb::OKOnly, QStringLiteral("Arquivo não existe ou impróprio"));
    return r;
}

} // namespace comum
