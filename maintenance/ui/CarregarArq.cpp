/*
 * Offers the archive months and the current data as checkable rows and, on OK, prepares the
 * database for a load that the caller carries out. The constructor clears the answer kept in
 * manutencao() and stores each row's month and file path as item data, which BotaoCarga_Click
 * reads back. That click takes exclusive use of the database, looks for months already in the
 * current data, renews the saved copy and only then fills ArquivosMortos and Confirmado. The paths
 * that stop earlier end in reject() with both still cleared.
 */
#include "CarregarArq.h"
#include "core/BancoDados.h"
#include "core/Carga.h"
#include "core/Erros.h"
#include "core/Manutencao.h"
#include "core/Servicos.h"
#include "ui/Twips.h"
#include "ui/VisualizaVisor.h"
#include <QCoreApplication>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>

namespace manut {

namespace {
constexpr int Largura = 4440, Altura = 4380;
// Item data roles: the month number, where 0 marks the current data row, and the file that row
// stands for.
constexpr int PapelAnoMes = Qt::UserRole;
constexpr int PapelArquivo = Qt::UserRole + 1;
} // namespace

CarregarArq::CarregarArq(QWidget* dono)
    : QDialog(dono, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                        Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("CarregarArq"));
    setWindowTitle(QStringLiteral("Carregar Arquivos Mortos"));
    setModal(true);
    QFont fonte = font();
    fonte.setPointSizeF(8);
    setFont(fonte);
    setFixedSize(comum::EmPixels(Largura), comum::EmPixels(Altura));

    // The caller reads these after the dialog; only OK sets them again.
    Manutencao& m = manutencao();
    m.Confirmado = false;
    m.ArquivosMortos.clear();

    auto* quadro = new QGroupBox(this);
    quadro->setObjectName(QStringLiteral("SSFrame1"));
    quadro->setGeometry(comum::EmPixels(180, 120, 4080, 3360));
    ListaMes = new QListWidget(quadro);
    ListaMes->setObjectName(QStringLiteral("ListaMes"));
    ListaMes->setGeometry(comum::EmPixels(180, 240, 3720, 2940));

    for (const MesArquivo& mes : ListandoArquivos(m.PastaMorto)) {
        auto* item = new QListWidgetItem(mes.texto, ListaMes);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
        item->setData(PapelAnoMes, mes.anoMes);
        item->setData(PapelArquivo, mes.arquivo);
    }
    // The current data is the last row, ticked from the start, with month 0 and the live database
    // path. OK on an untouched list therefore chooses it alone.
    auto* correntes = new QListWidgetItem(QStringLiteral("  Dados correntes"), ListaMes);
    correntes->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
    correntes->setCheckState(Qt::Checked);
    correntes->setData(PapelAnoMes, 0);
    correntes->setData(PapelArquivo, m.CaminhoBanco);

    const char* const textos[] = {"&OK", "&Cancelar"};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(textos[i]), this);
        b->setObjectName(QStringLiteral("BotaoCarga%1").arg(i));
        b->setGeometry(comum::EmPixels(i == 0 ? 600 : 2400, 3660, 1440, 420));
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoCarga_Click(i); });
        BotaoCarga[i] = b;
    }
    BotaoCarga[0]->setDefault(true);
}

void CarregarArq::BotaoCarga_Click(int indice) {
    Manutencao& m = manutencao();
    m.Confirmado = false;
    m.ArquivosMortos.clear();
    if (indice != 0) {
        reject();
        return;
    }
    QCoreApplication::processEvents();
    QList<ArquivoMorto> escolhidos;
    QStringList meses;
    bool comCorrentes = false;
    // Rows are read top to bottom, so ticked months come before the current data. With two months
    // and the current data ticked, escolhidos gets three entries, meses two paths, and
    // comCorrentes turns true.
    for (int i = 0; i < ListaMes->count(); ++i) {
        const QListWidgetItem* item = ListaMes->item(i);
        if (item->checkState() != Qt::Checked) continue;
        escolhidos.append({item->data(PapelArquivo).toString(), true});
        if (item->data(PapelAnoMes).toInt() != 0)
            meses << item->data(PapelArquivo).toString();
        else
            comCorrentes = true;
    }
    const bool algumMes = !meses.isEmpty();
    // The saved copy comes first: without it nothing may be loaded.
    uso_ = std::make_unique<comum::UsoExclusivo>(m.CaminhoBanco);
    if (!uso_->obtido()) {
        uso_.reset();
        comum::MostraBancoEmUso();
        reject();
        return;
    }
    // One try covers both the clash check and the copy, so a database error in either ends in the
    // same message and a rejected dialog.
    try {
        // Months already in the current data would clash with it: said before anything is made.
        const QStringList repetidos =
            comCorrentes && algumMes ? MesesJaCorrentes(m.CaminhoBanco, meses) : QStringList();
        if (!repetidos.isEmpty()) {
            // Exclusive use is given up before the message, so it is not held while the box waits
            // for the user.
            uso_.reset();
            comum::MsgBox(TextoMesesJaCorrentes(repetidos), comum::vb::OKOnly | comum::vb::Exclamation,
                          TituloMesesJaCorrentes());
            reject();
            return;
        }
        // A cancel during the copy leaves the saved copy of before (or none); one heard just after
        // keeps the new one, a copy of the current data, as a cancelled load always did. Nothing
        // is loaded either way.
        comum::ProgressoTarefa caixa(this, windowTitle(),
                                     QStringLiteral("Guardando uma cópia do banco de dados, aguarde ..."));
        bool cancelado = false;
        try {
            RenovaOriginal(m.CaminhoBanco);
            // a click on Cancelar while the copy ended
            if (caixa.isVisible()) QCoreApplication::processEvents();
            cancelado = caixa.cancelado();
        } catch (const comum::ErroBanco&) {
            // An error raised after Cancelar counts as the cancellation; with no cancel asked for
            // it goes on to the outer catch.
            if (!caixa.cancelado()) throw;
            cancelado = true;
        }
        if (cancelado) {
            caixa.close();
            uso_.reset();
            comum::MsgBox(TextoCancelada(), comum::vb::OKOnly | comum::vb::Information,
                          QStringLiteral("Operação cancelada"));
            reject();
            return;
        }
    } catch (const comum::ErroBanco& e) {
        comum::MostraErro(QStringLiteral("CarregarArq"), e.descricao(), e.numero());
        reject();
        return;
    }
    // Published only now that the copy exists; uso_ stays held for the caller's load.
    m.ArquivosMortos = escolhidos;
    // With only the current data ticked, or nothing, the copy is still renewed and the dialog
    // accepted, but Confirmado stays false: the caller has to test it, not just the dialog result.
    m.Confirmado = algumMes;
    accept();
}

} // namespace manut
