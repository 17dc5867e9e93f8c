/*
 * Takes a transfer to the archive from the question to the result: it turns the request away while
 * archive months are loaded, asks the limit date, counts what qualifies, asks for confirmation,
 * moves the records and reports a cancel or a failure. The dialog hands its answer back through
 * the shared Manutencao record, which also gives the paths and the list of month files. Nothing is
 * moved before the last confirmation, so every return up to there leaves the records as they were.
 */
#include "Transferindo.h"
#include "DataLimite.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/Manutencao.h"
#include "core/Servicos.h"
#include "core/Transferencia.h"
#include "core/VB.h"
#include "core/Carga.h"
#include "core/CopiaBanco.h"
#include "ui/VisualizaVisor.h"
#include <QFileInfo>
#include <QApplication>
#include <QWidget>

namespace manut {

namespace {

// Qt keeps override cursors on a stack, so each set needs exactly one restore. The destructor
// gives it even when an exception leaves the block, and copying is barred because a copy would
// restore twice.
struct Ampulheta {
    Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Ampulheta() { QApplication::restoreOverrideCursor(); }
    Ampulheta(const Ampulheta&) = delete;
    Ampulheta& operator=(const Ampulheta&) = delete;
};

QString DataCurta(const QDate& data) {
    return data.toString(QStringLiteral("dd/MM/yyyy"));
}

void Legenda(QWidget* janela, const QString& sufixo) {
    if (janela) janela->setWindowTitle(CaptionBase() + sufixo);
}

} // namespace

void TransferindoArquivoMorto(QWidget* janela) {
    using namespace comum;
    Manutencao& m = manutencao();
    if (EstaComArquivoMorto(m.CaminhoBanco)) {
        Legenda(janela, SufixoComMorto());
        MsgBox(QStringLiteral("O arquivo já está carregado com arquivos mortos.\r"
                              "Primeiro Restaure o arquivo corrente e depois \r"
                              "transfira registros para o arquivo morto."),
               vb::Information, QStringLiteral("Tem arquivos mortos carregados"));
        return;
    }
    Legenda(janela, SufixoSemMorto());

    {
        // The dialog's own result is not read: the answer comes in m.Confirmado, and the limit is
        // taken from the record only after that.
        DataLimite dialogo(janela);
        dialogo.exec();
    }
    if (!m.Confirmado) return;
    const QDate limite = m.DataLimiteArquivo;

    int quantos = 0;
    QStringList retidas;
    JaArquivados ja;
    try {
        // The handle belongs to this try block, so it is gone before Transfere gets the same
        // database by its path.
        auto banco = BancoDados::abre(m.CaminhoBanco);
        quantos = ContaTransferiveis(*banco, limite);
        retidas = VendasRetidas(*banco, limite);
        ja = JaNoArquivoMorto(*banco, m.PastaMorto, limite);
    } catch (const ErroBanco& e) {
        MostraErro(QStringLiteral("TransferindoArquivoMorto"), e.descricao(), e.numero());
        return;
    }
    if (!retidas.isEmpty())
        MsgBox(TextoVendasRetidas(retidas), vb::Exclamation, QStringLiteral("Ordens de fabricação em aberto"));
    // Records already archived are counted out: the count is what will move.
    quantos -= ja.documentos;
    // With 12 records found and 5 already archived, 7 are left and the routine goes on after the
    // message; with all 12 archived nothing is left and it ends here.
    if (!ja.vazio()) {
        MsgBox(TextoJaNoArquivoMorto(ja, quantos <= 0), vb::Exclamation, TituloJaNoArquivoMorto());
        if (quantos <= 0) return;
    }

    const QString condicao = QStringLiteral("de quitado e entregue com data igual ou anterior a\r"
                                            "data de %1.")
                                 .arg(DataCurta(limite));
    if (quantos == 0) {
        MsgBox(QStringLiteral("Não existe nenhum registro que satisfaça a condição\r") + condicao, vb::Information,
               QStringLiteral("Não existem registros"));
        return;
    }
    const QString texto =
        quantos == 1 ? QStringLiteral("Existe apenas um registro que satisfaz a condição\r") + condicao
                     : QStringLiteral("Existem %1 registros que satisfazem a condição\r").arg(quantos) + condicao;
    const QString titulo = quantos == 1 ? QStringLiteral("Um registro para transferir")
                                        : QStringLiteral("Número de registros para transferir");
    if (MsgBox(texto, vb::OKCancel | vb::Information, titulo) != vb::OK) return;

    ResultadoTransferencia r;
    bool cancelado = false;
    {
        // Declared before the progress box, so it is destroyed after it; both are gone before the
        // messages below appear.
        Ampulheta ampulheta;
        // Each month goes in one transaction: a cancel rolls back the month under way. Once every
        // month has gone only the saved copy is left, which must follow them.
        comum::ProgressoTarefa caixa(janela, QStringLiteral("Transferir para Arquivo Morto"),
                                     QStringLiteral("Transferindo registros para o arquivo morto, aguarde ..."));
        r = Transfere(m.CaminhoBanco, m.PastaMorto, limite, [&caixa] { caixa.semCancelar(); });
        // Read while the box still exists. A cancel pressed too late to stop anything comes with
        // an ok result and does not count.
        cancelado = !r.ok() && caixa.cancelado();
    }
    if (cancelado) {
        // The month files this run made from the model and moved nothing into go again.
        QStringList feitos;
        for (const ArquivoMorto& a : m.ArquivosMortos) {
            // The first six characters of the file name are the month key, year then month, as in
            // "202403". A month not moved loses its file only if Existe is false; files marked as
            // existing stay.
            const bool movido = r.mesesFeitos.contains(QFileInfo(a.Nome).fileName().left(6));
            if (movido) feitos << a.Nome;
            else if (!a.Existe) RemoveComJornal(a.Nome);
        }
        MsgBox(feitos.isEmpty() ? TextoCancelada()
                                : QStringLiteral("Operação cancelada. Os registros de %1 já estão no arquivo morto; "
                                                 "nada mais foi alterado.")
                                      .arg(NomesDosMeses(feitos)),
               vb::OKOnly | vb::Information, QStringLiteral("Operação cancelada"));
        return;
    }
    // Must come before the lines below, which read r.erro without testing it. A failing month
    // "202403" is shown there as "03/2024".
    if (r.ok()) return;
    // The months before the failing one stay moved; the saved copy is left as it was.
    const QString rotina =
        r.mesFalho.isEmpty()
            ? QStringLiteral("TransferindoArquivoMorto")
            : QStringLiteral("TransferindoArquivoMorto (mês %1/%2)").arg(r.mesFalho.mid(4, 2), r.mesFalho.left(4));
    MostraErro(rotina, r.erro->descricao(), r.erro->numero());
}

} // namespace manut
