// Database maintenance benchmark on a busy factory's database: the compaction (copy, check and
// swap), the zip backup and its restore, a transfer to the archive whose limit moves about 10,000
// delivered and settled orders and purchases (more where those lie in fewer than three months), the
// load of three archive months (the saved copy of the current file made first) and the restore of
// the current file.
//   bench_manutencao [database file]   (a copy of the kept generated database when not given;
//                                       generated there when given and missing)
#include "core/Backup.h"
#include "core/BancoDados.h"
#include "core/Carga.h"
#include "core/CopiaBanco.h"
#include "core/Manutencao.h"
#include "core/Programa.h"
#include "core/Transferencia.h"
#include "core/VB.h"
#include "core/VerificaBanco.h"
#include "gerador/ConexaoCrua.h"
#include "gerador/Gerador.h"
#include "gerador/Medida.h"
#include "schema/Esquema.h"
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>

using bench::Mostra;
using bench::Ms;

namespace {

qint64 Conta(const QString& arquivo, const char* sql, const QVariantList& valores = {}) {
    auto b = comum::BancoDados::abre(arquivo);
    return b->valor(QString::fromLatin1(sql), valores).toLongLong();
}

// The transfer's limit: the date of the n-th delivered and settled order or purchase, oldest first,
// or, when those n lie in fewer than `meses` months (the ten-years database sells more a month),
// the date of the first one of the meses-th month, so that the load of three months has them.
QDate LimiteParaMover(const QString& arquivo, int n, int meses) {
    auto b = comum::BancoDados::abre(arquivo);
    const QString datas =
        QStringLiteral("(SELECT DataDocumento AS d FROM Venda WHERE Entregue <> 0 AND Quitado <> 0 "
                       "UNION ALL SELECT DataDocumento FROM Compra WHERE Entregue <> 0 AND Quitado <> 0)");
    const QVariant enesimo =
        b->valor(QStringLiteral("SELECT d FROM %1 ORDER BY d LIMIT 1 OFFSET ?").arg(datas), {n - 1});
    if (enesimo.isNull()) throw comum::ErroBanco(0, QStringLiteral("poucos pedidos quitados e entregues"));
    const QDate primeiro = comum::DataDoBanco(b->valor(QStringLiteral("SELECT MIN(d) FROM %1").arg(datas)));
    const QDate inicioDoUltimo = QDate(primeiro.year(), primeiro.month(), 1).addMonths(meses - 1);
    const QVariant doUltimo = b->valor(QStringLiteral("SELECT MIN(d) FROM %1 WHERE d >= ?").arg(datas),
                                       {comum::DataParaBanco(inicioDoUltimo)});
    if (doUltimo.isNull()) throw comum::ErroBanco(0, QStringLiteral("pedidos quitados e entregues em poucos meses"));
    return std::max(comum::DataDoBanco(enesimo), comum::DataDoBanco(doUltimo));
}

// Milliseconds of a plain copy of the file beside it, forced to disk; the copy is removed.
double CopiaSimples(const QString& arquivo) {
    const QString copia = arquivo + QStringLiteral(".simples");
    QFile::remove(copia);
    QElapsedTimer t;
    t.start();
    if (!QFile::copy(arquivo, copia)) throw comum::ErroBanco(0, QStringLiteral("a cópia simples falhou"));
    manut::GravaNoDisco(copia);
    const double ms = Ms(t);
    QFile::remove(copia);
    return ms;
}

void Exige(bool ok, const QString& oque) {
    if (!ok) throw comum::ErroBanco(0, oque);
}

} // namespace

int main(int argc, char** argv) {
    bench::AmbienteBench ambiente(argc, argv);
    try {
        // Every step writes: the kept database is never used in place.
        ambiente.abre(QStringLiteral("Dadirurizi"));
        comum::Programa& p = comum::programa();
        QDir(p.pastaDados).mkpath(QStringLiteral("Dados/Arquivo Morto"));
        manut::DefineCaminhos();
        manut::Manutencao& m = manut::manutencao();
        // The database lives where the run put it; the archive beside the data folder's model.
        m.CaminhoBanco = ambiente.arquivo();
        esquema::CriaArquivoModelo(m.Modelo);
        // As the window does once loaded: no connection of its own while the operations run.
        p.banco.reset();
        const QString banco = m.CaminhoBanco;
        std::printf("  database: %.1f MB, sales: %lld, purchases: %lld, cash-book entries: %lld\n",
                    QFileInfo(banco).size() / 1048576.0, Conta(banco, "SELECT COUNT(*) FROM Venda"),
                    Conta(banco, "SELECT COUNT(*) FROM Compra"), Conta(banco, "SELECT COUNT(*) FROM Ordalim"));

        // Compaction: VACUUM INTO a file beside it, checked (integrity, tables, row counts), renamed
        // over it; beside it the raw engine's copy alone.
        const QString cru = banco + QStringLiteral(".cru");
        double base = 0;
        {
            bench::ConexaoCrua crua(banco);
            QElapsedTimer t;
            t.start();
            crua.passa(QStringLiteral("VACUUM INTO ?"), {QDir::toNativeSeparators(cru)});
            base = Ms(t);
        }
        QFile::remove(cru);
        {
            QElapsedTimer t;
            t.start();
            Exige(manut::CompactandoBanco(banco), QStringLiteral("a compactação falhou"));
            Mostra({.nome = "compaction: copy, check and swap of the database",
                    .valor = Ms(t),
                    .alvo = 10000,
                    .base = base});
        }

        // The zip backup and its restore.
        QTemporaryDir destino;
        const QString zip = destino.filePath(QStringLiteral("empresa.zip"));
        {
            QElapsedTimer t;
            t.start();
            const manut::ResultadoZip r = manut::GravaBackup(banco, zip);
            const double ms = Ms(t);
            Exige(r.codigo == 0, QStringLiteral("o backup falhou: ") + r.descricao);
            Mostra(
                {.nome = "zip backup (consistent copy, compressed, renamed into place)", .valor = ms, .alvo = 15000});
            std::printf("  archive: %.1f MB\n", QFileInfo(zip).size() / 1048576.0);
        }
        {
            QElapsedTimer t;
            t.start();
            const manut::ResultadoZip r = manut::RecuperaBackup(zip, banco);
            const double ms = Ms(t);
            Exige(r.codigo == 0, QStringLiteral("a recuperação falhou: ") + r.descricao);
            Mostra({.nome = "zip restore (entry extracted, checked, swapped in)", .valor = ms, .alvo = 10000});
        }

        // The transfer: the limit chosen so that about 10,000 orders and purchases qualify, over three
        // months at least.
        const QDate limite = LimiteParaMover(banco, 10000, 3);
        {
            auto b = comum::BancoDados::abre(banco);
            std::printf("  transfer limit %s: %d orders and purchases delivered and settled\n",
                        qPrintable(limite.toString(Qt::ISODate)), manut::ContaTransferiveis(*b, limite));
        }
        const qint64 vendasAntes = Conta(banco, "SELECT COUNT(*) FROM Venda");
        qint64 vendasDepois = 0;
        {
            QElapsedTimer t;
            t.start();
            const manut::ResultadoTransferencia r = manut::Transfere(banco, m.PastaMorto, limite);
            const double ms = Ms(t);
            Exige(r.ok(), QStringLiteral("a transferência falhou: ") + (r.erro ? r.erro->descricao() : QString()));
            Mostra({.nome = "transfer to the archive of 10,000 orders and purchases or more, over three months or more",
                    .valor = ms,
                    .alvo = 10000});
            vendasDepois = Conta(banco, "SELECT COUNT(*) FROM Venda");
            std::printf("  months written: %lld, sales moved: %lld\n", static_cast<long long>(r.mesesFeitos.size()),
                        vendasAntes - vendasDepois);
        }

        // The load of the three newest months written, the current data kept (the dialog's default),
        // after the saved copy of the current file that the dialog makes first.
        const QList<manut::MesArquivo> meses = manut::ListandoArquivos(m.PastaMorto);
        Exige(meses.size() >= 3, QStringLiteral("a transferência escreveu menos de três meses"));
        QStringList tres;
        for (qsizetype k = meses.size() - 3; k < meses.size(); ++k)
            tres << meses[k].arquivo;
        // What the load and the restore are measured against: a plain copy of the same file, forced
        // to disk (each of them copies the file once, the load twice with its saved copy first).
        const double copiaSimples = CopiaSimples(banco);
        Mostra({.nome = "plain copy of the database file, forced to disk", .valor = copiaSimples});
        {
            QElapsedTimer t;
            t.start();
            manut::RenovaOriginal(banco);
            const manut::ResultadoCarga r = manut::CarregaMeses(banco, tres, true);
            const double ms = Ms(t);
            Exige(r.situacao == manut::ResultadoCarga::Carregado,
                  QStringLiteral("a carga falhou: ") + r.arquivo + QStringLiteral(" ") + r.descricao);
            Mostra({.nome = "load of three archive months with the current data (saved copy first)",
                    .valor = ms,
                    .alvo = 5000});
            std::printf("  load / plain copy: %.2f\n", ms / copiaSimples);
        }
        {
            QElapsedTimer t;
            t.start();
            const manut::ResultadoRestauro r = manut::RestauraCorrente(banco);
            const double ms = Ms(t);
            Exige(r.situacao == manut::ResultadoRestauro::Restaurado,
                  QStringLiteral("a restauração falhou: ") + r.descricao);
            Mostra({.nome = "restore of the current file", .valor = ms, .alvo = 5000});
            std::printf("  restore / plain copy: %.2f\n", ms / copiaSimples);
        }
        Exige(Conta(banco, "SELECT COUNT(*) FROM Venda") == vendasDepois,
              QStringLiteral("o arquivo corrente não voltou como era"));
    } catch (const comum::ErroBanco& e) {
        std::fprintf(stderr, "bench_manutencao: error %d: %s\n", e.numero(), qPrintable(e.descricao()));
        return 1;
    }
    return 0;
}
