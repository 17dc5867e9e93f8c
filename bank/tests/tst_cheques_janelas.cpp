// The cheque windows of the bank program: the preferences window (defaults created and shown, fill
// characters in effect following the boxes, OK writing, Cancelar and the close box restoring), the
// layout editor (the picked field, measures changing the layout in memory only, the default with
// its question, save and OK, the test print through the printer dialog) and the cheque print
// window (the register's data copied, the reminder tick, page kinds by the state tools, refresh,
// check boxes, zoom both ways, printing, help), and the register opening it.
#include "bank/core/Cheques.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/PreferenciasCheque.h"
#include "bank/ui/ImpCheque.h"
#include "bank/ui/Modelo.h"
#include "bank/ui/Prefere.h"
#include "bank/ui/Transacao.h"
#include "core/BancoDados.h"
#include "core/Programa.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "testing/ImpressaoJanela.h"
#include "testing/JanelaTeste.h"
#include "testing/Modais.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include "ui/VisualizaVisor.h"
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest>

using namespace banco;
using comum::teste::PastaDadosTeste;

namespace {

// Account 1 "Banco do Brasil" with the default layout; a cheque 102 on it.
void Conta(comum::BancoDados& b) {
    const comum::LayoutCheque p = comum::Padrao();
    QString colunas, marcas;
    QVariantList valores;
    for (int i = 0; i < 9; ++i) {
        colunas += QStringLiteral(", T%1, E%1, L%1").arg(i);
        marcas += QStringLiteral(", ?, ?, ?");
        valores << p.Topo[size_t(i)] << p.Esquerda[size_t(i)] << p.Largura[size_t(i)];
    }
    b.executa(QStringLiteral("INSERT INTO BancosContas (CodigoBanco, NomeBanco, Descricao, NumeroBanco, SaldoAtual, "
                             "SaldoBanco") +
                  colunas + QStringLiteral(") VALUES (1, 'Banco do Brasil', 'BB Movimento', 1, 0, 0") + marcas +
                  QStringLiteral(")"),
              valores);
    b.executa("INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, NumCheque, Historico, Valor, Operacao, "
              "Favorecido, Nominal, Cruzado, DataEmissao, DataPagamento, Cancelado, Conciliado, Marca) VALUES "
              "(1, 1, 16, '102', 'Cimento', 2350.40, 0, 'Votorantim', -1, -1, '2009-03-05', '2009-04-10', 0, 0, 0)");
}

QByteArray Arquivo(const QString& caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

DadosCheque DoRegistro(const QString& pagamento) {
    DadosCheque d;
    d.Valor = comum::Moeda::deCentavos(235040);
    d.Favorecido = QStringLiteral("Votorantim");
    d.Nominal = true;
    d.Cruzado = true;
    d.Emissao = QStringLiteral("05-03-2009");
    d.Pagamento = pagamento;
    return d;
}

const DadosCopia CopiaRegistro{QStringLiteral("102"), QStringLiteral("BB Movimento"), QStringLiteral("Votorantim"),
                               QStringLiteral("Cimento")};

bool TemTexto(const comum::VisorRelatorio* folha, const QString& texto) {
    return folha->documento() && folha->documento()->textos(0).contains(texto);
}

} // namespace

class TstChequesJanelas : public QObject {
    Q_OBJECT

    std::unique_ptr<comum::teste::InstalaFalsos> falsos;
    std::unique_ptr<PastaDadosTeste> dados;
    comum::BancoDados* b = nullptr;

    QString arquivoPrefs() const { return dados->pasta() + QStringLiteral("Dados/DadosCheque.dad"); }
    QList<int> colunas(const QString& sql) const {
        QSqlQuery q = b->consulta(sql);
        QList<int> r;
        if (q.next())
            for (int i = 0; i < q.record().count(); ++i)
                r << q.value(i).toInt();
        return r;
    }
    QList<int> medidas(const Modelo& m) const {
        return {int(m.Medida(0)->Valor()), int(m.Medida(1)->Valor()), int(m.Medida(2)->Valor())};
    }

private Q_SLOTS:
    void init() {
        falsos = std::make_unique<comum::teste::InstalaFalsos>();
        dados = std::make_unique<PastaDadosTeste>();
        b = &dados->usaNoPrograma();
        comum::programa().identidade.executavel = QStringLiteral("Quiroza");
        comum::programa().identidade.arquivoAjuda = QStringLiteral("Ajuda\\Quiroza.chm");
        Conta(*b);
        estadoBanco() = EstadoBanco{};
        estadoBanco().CodigoBancoAtual = 1;
        estadoBanco().empresa.CidadeEmpresa = QStringLiteral("Itu");
        preferenciasCheque() = EstadoPreferencias{};
        DefineNomesMoeda(std::nullopt);
    }
    void cleanup() {
        estadoBanco() = EstadoBanco{};
        dados.reset();
        falsos.reset();
    }

    // ---- Prefere ----

    // Opening without the file creates it with the defaults and shows them.
    void prefere_padroes() {
        QVERIFY(!QFile::exists(arquivoPrefs()));
        Prefere p;
        QCOMPARE(p.windowTitle(), QStringLiteral("Preferências"));
        QCOMPARE(Arquivo(arquivoPrefs()), RegistroPreferencias(PreferenciasPadrao(QStringLiteral("Itu"))));
        QCOMPARE(p.Cidade()->Texto(), QStringLiteral("Itu"));
        QCOMPARE(p.ComboTipo()->Texto(), QStringLiteral("Normal"));
        QCOMPARE(p.Marca(0)->Texto(), QStringLiteral("="));
        QCOMPARE(p.Marca(1)->Texto(), QStringLiteral("x"));
        QVERIFY(p.Simbolo()->isChecked());
        QVERIFY(p.Remover()->isChecked());
        QCOMPARE(preferenciasCheque().complemento1, QChar(u'='));
        QCOMPARE(preferenciasCheque().complemento2, QChar(u'x'));
        // Enter moves on from a box as Tab does.
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        p.Cidade()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(p.ComboTipo()->isAncestorOf(QApplication::focusWidget()) ||
                QApplication::focusWidget() == p.ComboTipo());
        // Enter on a button presses it.
        p.BotaoPrefere(1)->setFocus();
        QTest::keyClick(p.BotaoPrefere(1), Qt::Key_Return);
        QTRY_VERIFY(!p.isVisible());
    }

    // A fill box takes effect at once; Cancelar, Esc and the close box put the stored ones back and
    // write nothing; OK writes the boxes, the first character of each fill box, a blank for an empty one.
    void prefere_cancelarEOk_data() {
        QTest::addColumn<int>("saida"); // 0 OK, 1 Cancelar, 2 close box, 3 Esc
        QTest::newRow("OK") << 0;
        QTest::newRow("Cancelar") << 1;
        QTest::newRow("close box") << 2;
        QTest::newRow("Esc") << 3;
    }
    void prefere_cancelarEOk() {
        QFETCH(int, saida);
        {
            Prefere p;
            p.show();
            QVERIFY(QTest::qWaitForWindowExposed(&p));
            p.Marca(0)->DefineSelecionado(p.Marca(0)->Procura(QStringLiteral("#")));
            p.Marca(1)->DefineTexto(QString());
            p.Cidade()->DefineTexto(QStringLiteral("Sorocaba"));
            p.ComboTipo()->DefineTexto(QStringLiteral("Maiúsculas"));
            p.Simbolo()->setChecked(false);
            QCOMPARE(preferenciasCheque().complemento1, QChar(u'#'));
            QCOMPARE(preferenciasCheque().complemento2, QChar(u' '));
            if (saida == 0)
                p.BotaoPrefere(0)->click();
            else if (saida == 1)
                p.BotaoPrefere(1)->click();
            else if (saida == 2)
                p.close();
            else
                QTest::keyClick(&p, Qt::Key_Escape);
            QVERIFY(!p.isVisible());
        }
        const QByteArray bytes = Arquivo(arquivoPrefs());
        QCOMPARE(bytes.size(), 56);
        if (saida == 0) {
            QCOMPARE(bytes.at(52), '#');
            QCOMPARE(bytes.at(53), ' ');
            QCOMPARE(bytes.mid(0, 8), QByteArray("Sorocaba"));
            QCOMPARE(bytes.mid(40, 10), QByteArray("Mai\xFAsculas"));
            QCOMPARE(bytes.mid(50, 2), QByteArray(2, '\0'));
            QCOMPARE(preferenciasCheque().complemento1, QChar(u'#'));
            QCOMPARE(preferenciasCheque().registro.CidadeEmissao.trimmed(), QStringLiteral("Sorocaba"));
        } else {
            QCOMPARE(bytes, RegistroPreferencias(PreferenciasPadrao(QStringLiteral("Itu"))));
            QCOMPARE(preferenciasCheque().complemento1, QChar(u'='));
            QCOMPARE(preferenciasCheque().complemento2, QChar(u'x'));
            QCOMPARE(preferenciasCheque().registro.SimboloMoeda, true);
        }
        // The next opening shows what the file holds.
        Prefere outra;
        QCOMPARE(outra.Marca(0)->Texto(), saida == 0 ? QStringLiteral("#") : QStringLiteral("="));
    }

    // OK on a read-only file reports it and keeps the window open with the boxes as typed; the
    // file is not replaced.
    void prefere_arquivoSomenteLeitura() {
        Prefere p;
        p.show();
        QVERIFY(QTest::qWaitForWindowExposed(&p));
        const QByteArray antes = Arquivo(arquivoPrefs());
        QVERIFY(QFile::setPermissions(arquivoPrefs(), QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
        p.Cidade()->DefineTexto(QStringLiteral("Sorocaba"));
        p.BotaoPrefere(0)->click();
        QFile::setPermissions(arquivoPrefs(), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser);
        QVERIFY(p.isVisible());
        QCOMPARE(p.Cidade()->Texto(), QStringLiteral("Sorocaba"));
        QCOMPARE(Arquivo(arquivoPrefs()), antes);
        QVERIFY(falsos->mensagens.ultima().texto.contains(QStringLiteral("somente leitura")));
        p.BotaoPrefere(1)->click();
        QVERIFY(!p.isVisible());
    }

    // ---- Modelo ----

    // Opening picks field 0: yellow, its guide lines shown, its measures in the boxes.
    void modelo_abre() {
        Modelo m;
        QCOMPARE(m.windowTitle(), QStringLiteral("Modelos de Impressão de Cheques"));
        QCOMPARE(m.RotuloBanco()->text(), QStringLiteral("Banco do Brasil"));
        QCOMPARE(m.ComboCampo()->Texto(), QStringLiteral("Valor Numérico"));
        QCOMPARE(m.ComboCampo()->Quantidade(), 9);
        QCOMPARE(medidas(m), QList<int>({9, 131, 40}));
        QCOMPARE(m.Campo(0)->palette().color(QPalette::Window), QColor(255, 255, 0));
        QVERIFY(m.Campo(1)->palette().color(QPalette::Window) != QColor(255, 255, 0));
        QVERIFY(!m.Lh(0)->isHidden() && !m.Lv(0)->isHidden());
        QVERIFY(m.Lh(1)->isHidden() && m.Lv(1)->isHidden());
        QCOMPARE(m.Rotulo()->text().count(u'\n'), 6);
        QCOMPARE(m.Campo(2)->text(),
                 QStringLiteral("Reais e Trinta e Quatro Centavos x-x-x-x-x-x-x-x-x-x-x-x-x-x-x-x"));
        // A click on a sample label picks its field.
        QTest::mouseClick(m.Campo(3), Qt::LeftButton);
        QCOMPARE(m.ComboCampo()->Texto(), QStringLiteral("Nominalidade"));
        QCOMPARE(medidas(m), QList<int>({29, 11, 142}));
        QVERIFY(!m.Lh(3)->isHidden() && m.Lh(0)->isHidden());
        // Enter moves on from the list and the measures, and presses a button.
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        m.ComboCampo()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() == m.Medida(0) || m.Medida(0)->isAncestorOf(QApplication::focusWidget()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(QApplication::focusWidget() == m.Medida(1) || m.Medida(1)->isAncestorOf(QApplication::focusWidget()));
        falsos->mensagens.respostas.enqueue(comum::vb::No);
        m.Botao(2)->setFocus();
        QTest::keyClick(m.Botao(2), Qt::Key_Return);
        QTRY_COMPARE(falsos->mensagens.mostradas.size(), 1);
        QCOMPARE(falsos->mensagens.ultima().titulo, QStringLiteral("Voltar as medidas padrões"));
    }

    // A bank name longer than the label ends in an ellipsis, whole in its tip.
    void modelo_nomeLongo() {
        const QString nome = QStringLiteral("Banco Cooperativo das Indústrias de Pré-moldados do Interior Paulista");
        b->executa("UPDATE BancosContas SET NomeBanco = ? WHERE CodigoBanco = 1", {nome});
        Modelo m;
        QLabel* r = m.RotuloBanco();
        QVERIFY(r->text().endsWith(QChar(0x2026)));
        QVERIFY(r->fontMetrics().horizontalAdvance(r->text()) <= r->width());
        QCOMPARE(r->toolTip(), nome);
    }

    // A measure typed changes only the layout in memory: Cancelar and the close box store nothing,
    // and the next opening shows the stored value.
    void modelo_medidaECancelar() {
        {
            Modelo m;
            m.ComboCampo()->DefineSelecionado(6);
            QCOMPARE(m.ComboCampo()->Texto(), QStringLiteral("Dia"));
            QCOMPARE(medidas(m), QList<int>({36, 119, 6}));
            QVERIFY(m.Medida(0)->DefineTexto(QStringLiteral("12")));
            QVERIFY(m.Medida(2)->DefineTexto(QStringLiteral("-7")));
            QCOMPARE(MedidasCheque().Topo[5], 12);
            QCOMPARE(MedidasCheque().Largura[5], -7);
            // Out of 16 bits or empty: refused or left as it was.
            QVERIFY(!m.Medida(1)->DefineTexto(QStringLiteral("40000")));
            m.Medida(1)->Limpa();
            QCOMPARE(MedidasCheque().Esquerda[5], 119);
            m.show();
            QVERIFY(QTest::qWaitForWindowExposed(&m));
            QTest::keyClick(&m, Qt::Key_Escape); // Esc does nothing
            QVERIFY(m.isVisible());
            m.BotaoCheque(1)->click();
            QVERIFY(!m.isVisible());
        }
        QCOMPARE(colunas("SELECT T5, E5, L5 FROM BancosContas WHERE CodigoBanco = 1"), QList<int>({36, 119, 6}));
        Modelo outra;
        outra.ComboCampo()->DefineSelecionado(6);
        QCOMPARE(medidas(outra), QList<int>({36, 119, 6}));
    }

    // "&Padrão" asks first; Yes shows the defaults of the picked field and saves nothing until
    // "&Salvar"; OK saves and closes.
    void modelo_padraoSalvarOk() {
        b->executa("UPDATE BancosContas SET T4 = 50, E4 = 60, L4 = 70 WHERE CodigoBanco = 1");
        Modelo m;
        m.show();
        m.ComboCampo()->DefineSelecionado(5);
        QCOMPARE(medidas(m), QList<int>({50, 60, 70}));
        falsos->mensagens.respostas.enqueue(comum::vb::No);
        m.Botao(2)->click();
        const comum::teste::MensagemMostrada& pergunta = falsos->mensagens.ultima();
        QCOMPARE(pergunta.titulo, QStringLiteral("Voltar as medidas padrões"));
        QCOMPARE(pergunta.texto, QStringLiteral("Se tirou as medidas deste banco,\rvocê irá perder todas as medidas.\r"
                                                "Você tem certeza que deseja isso?"));
        QCOMPARE(pergunta.estilo, comum::vb::YesNo | comum::vb::Question | comum::vb::DefaultButton2);
        QCOMPARE(medidas(m), QList<int>({50, 60, 70}));
        falsos->mensagens.respostas.enqueue(comum::vb::Yes);
        m.Botao(2)->click();
        QCOMPARE(medidas(m), QList<int>({36, 91, 26}));
        QCOMPARE(colunas("SELECT T4, E4, L4 FROM BancosContas WHERE CodigoBanco = 1"), QList<int>({50, 60, 70}));
        m.Botao(0)->click();
        QCOMPARE(colunas("SELECT T4, E4, L4 FROM BancosContas WHERE CodigoBanco = 1"), QList<int>({36, 91, 26}));
        QVERIFY(m.isVisible()); // Salvar keeps the window open
        QVERIFY(m.Medida(1)->DefineTexto(QStringLiteral("95")));
        m.BotaoCheque(0)->click();
        QVERIFY(!m.isVisible());
        QCOMPARE(m.result(), int(QDialog::Accepted));
        QCOMPARE(colunas("SELECT E4 FROM BancosContas WHERE CodigoBanco = 1"), QList<int>({95}));
    }

    // A failed save (the account deleted meanwhile) is reported and keeps the window open.
    void modelo_contaExcluida() {
        Modelo m;
        m.show();
        b->executa("DELETE FROM BancosContas");
        m.BotaoCheque(0)->click();
        QVERIFY(m.isVisible());
        QVERIFY(falsos->mensagens.ultima().titulo.contains(QStringLiteral("Tratamento de Erros")));
    }

    // The test print goes to the printer chosen; Cancel prints nothing. F1 opens topic 400.
    void modelo_impressaoTeste() {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("teste.pdf"));
        Modelo m;
        m.Botao(3)->click();
        QCOMPARE(falsos->impressao.pedidos.size(), 1);
        QVERIFY(!QFile::exists(pdf));
        // The words are made before the choice; the sample is filled only for a printer chosen.
        QVERIFY(ExtensoCheque().startsWith(QStringLiteral("Cento e Sessenta e Sete Mil")));
        QVERIFY(!QFile::exists(arquivoPrefs()));
        QVERIFY(!preferenciasCheque().carregadas);
        falsos->impressao.aceita = true;
        falsos->impressao.prepara = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        m.Botao(3)->click();
        QVERIFY(QFile(pdf).size() > 1000);
        QVERIFY(QFile::exists(arquivoPrefs()));
        QCOMPARE(TextosCheque()[4], QStringLiteral("Itu"));
        QTest::keyClick(m.ComboCampo(), Qt::Key_F1);
        m.BotaoCheque(2)->click();
        QCOMPARE(falsos->ajuda.abertas.size(), 2);
        QCOMPARE(falsos->ajuda.abertas.value(0).second, 400);
        QCOMPARE(falsos->ajuda.abertas.value(1).second, 400);
    }

    // ---- ImpCheque ----

    // The register's data copied into the frame; "Lembrete" ticked only with a pay date; the face
    // shown after the activation.
    void impcheque_carrega_data() {
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<bool>("lembrete");
        QTest::newRow("post-dated") << "10-04-2009" << true;
        QTest::newRow("no pay date") << "" << false;
    }
    void impcheque_carrega() {
        QFETCH(QString, pagamento);
        QFETCH(bool, lembrete);
        ImpCheque j(DoRegistro(pagamento), CopiaRegistro);
        QCOMPARE(j.windowTitle(), QStringLiteral("Visualização e Impressão do Cheque"));
        QCOMPARE(j.TextoC(2)->Texto(), QStringLiteral("Votorantim"));
        QCOMPARE(j.TextoC(1)->Texto(), QStringLiteral("05-03-2009"));
        QCOMPARE(j.TextoC(3)->Texto(), pagamento);
        QCOMPARE(j.VrCheque()->ValorMoeda(), comum::Moeda::deCentavos(235040));
        QVERIFY(j.Checa(1)->isChecked() && j.Checa(2)->isChecked());
        QCOMPARE(j.Checa(3)->isChecked(), lembrete);
        j.Ativando();
        QVERIFY(!j.Copia);
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("R$ 2.350,40")));
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("Votorantim")));
        QCOMPARE(TemTexto(j.Folha(), QStringLiteral("Bom para 10-04-09")), lembrete);
        QVERIFY(!TemTexto(j.Folha(), QStringLiteral("VISADO")));
        QCOMPARE(j.Folha()->zoom(), 100);
        QCOMPARE(j.Menu()->Caixa("ID_Zoom")->currentText(), QStringLiteral("100"));
        QVERIFY(j.Menu()->Estado("ID_Cheque"));
        QCOMPARE(j.Menu()->Barra("Barra")->actions().size(), 10);
    }

    // A preferences file that cannot be read is reported once, not at every composition; the page
    // is composed with the defaults. Once the file reads again, a new failure is reported again.
    void impcheque_preferenciasIlegiveis() {
        QVERIFY(QDir().mkpath(arquivoPrefs())); // a folder where the file should be
        auto erros = [&] {
            int n = 0;
            for (const auto& m : falsos->mensagens.mostradas)
                n += m.titulo == QStringLiteral("Tratamento de Erros");
            return n;
        };
        ImpCheque j(DoRegistro("10-04-2009"), CopiaRegistro);
        j.Ativando();
        QCOMPARE(erros(), 1);
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("Itu")));
        j.Menu()->Acao("ID_Atualizar")->trigger();
        QCOMPARE(erros(), 1);
        QVERIFY(QDir(arquivoPrefs()).removeRecursively());
        j.Menu()->Acao("ID_Atualizar")->trigger();
        QVERIFY(QFileInfo(arquivoPrefs()).isFile());
        QCOMPARE(erros(), 1);
        QVERIFY(QFile::remove(arquivoPrefs()) && QDir().mkpath(arquivoPrefs()));
        j.Menu()->Acao("ID_Atualizar")->trigger();
        QCOMPARE(erros(), 2);
    }

    // The state tools: pressing one shows its page; a click that releases the pressed one presses
    // the other without changing the page.
    void impcheque_estados() {
        ImpCheque j(DoRegistro("10-04-2009"), CopiaRegistro);
        j.Ativando();
        QAction* cheque = j.Menu()->Acao("ID_Cheque");
        QAction* copia = j.Menu()->Acao("ID_Copia");
        copia->trigger();
        QVERIFY(j.Copia);
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("VISADO")));
        QVERIFY(!cheque->isChecked());
        copia->trigger(); // releases it
        QVERIFY(cheque->isChecked() && !copia->isChecked());
        QVERIFY(j.Copia);
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("VISADO")));
        cheque->trigger(); // releases it
        QVERIFY(copia->isChecked() && !cheque->isChecked());
        QVERIFY(j.Copia);
        cheque->trigger();
        QVERIFY(cheque->isChecked() && !copia->isChecked());
        QVERIFY(!j.Copia);
        QVERIFY(!TemTexto(j.Folha(), QStringLiteral("VISADO")));
        // The activation shows the face again and leaves the tools as they are.
        j.Menu()->Acao("ID_Copia")->trigger();
        j.Ativando();
        QVERIFY(!j.Copia && copia->isChecked());
    }

    // The frame's values reach the page at the refresh and at a check-box click; the copy page's
    // voucher keeps the register's payee.
    void impcheque_atualizar() {
        ImpCheque j(DoRegistro("10-04-2009"), CopiaRegistro);
        j.Ativando();
        j.TextoC(2)->DefineTexto(QStringLiteral("Lafarge"));
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("Votorantim")));
        j.Menu()->Acao("ID_Atualizar")->trigger();
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("Lafarge")));
        QCOMPARE(j.Folha()->documento()->pagina(0).itens.count(), j.Folha()->documento()->textos(0).size() + 2);
        QTest::mouseClick(j.Checa(2), Qt::LeftButton, {}, QPoint(5, j.Checa(2)->height() / 2));
        QVERIFY(!j.Checa(2)->isChecked());
        QCOMPARE(j.Folha()->documento()->pagina(0).itens.count(), j.Folha()->documento()->textos(0).size());
        QTest::mouseClick(j.Checa(1), Qt::LeftButton, {}, QPoint(5, j.Checa(1)->height() / 2));
        QVERIFY(!TemTexto(j.Folha(), QStringLiteral("Lafarge")));
        j.Menu()->Acao("ID_Copia")->trigger();
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("BB Movimento - Favorecido Votorantim")));
        QVERIFY(!TemTexto(j.Folha(), QStringLiteral("Lafarge")));
    }

    // The zoom box sets the viewer's zoom; a text that is no number leaves it; a zoom the viewer
    // makes itself is written into the box.
    void impcheque_zoom() {
        ImpCheque j(DoRegistro("10-04-2009"), CopiaRegistro);
        j.Ativando();
        QComboBox* caixa = j.Menu()->Caixa("ID_Zoom");
        QCOMPARE(caixa->count(), 5);
        caixa->setCurrentIndex(caixa->findText("150"));
        Q_EMIT caixa->textActivated(caixa->currentText());
        QCOMPARE(j.Folha()->zoom(), 150);
        caixa->setCurrentText(QStringLiteral("abc"));
        Q_EMIT caixa->lineEdit()->editingFinished();
        QCOMPARE(j.Folha()->zoom(), 150);
        caixa->setCurrentText(QStringLiteral("80"));
        Q_EMIT caixa->lineEdit()->editingFinished();
        QCOMPARE(j.Folha()->zoom(), 80);
        for (QAction* a : j.Folha()->ferramentas())
            if (a->text() == u"Zoom in") a->trigger();
        QVERIFY(j.Folha()->zoom() > 80);
        QCOMPARE(caixa->currentText(), QString::number(j.Folha()->zoom()));
        // A recomposition keeps the zoom.
        j.Menu()->Acao("ID_Atualizar")->trigger();
        QCOMPARE(caixa->currentText(), QString::number(j.Folha()->zoom()));

        // The viewer's zoom choices are its context menu; a fitting mode outlives a recomposition.
        QStringList escolhas;
        for (QAction* a : j.Folha()->actions())
            escolhas << a->text();
        QCOMPARE(escolhas, QStringList({"&Página Inteira", "&Largura Pág.", "&Duas Páginas", "&Miniatura"}));
        QCOMPARE(j.Folha()->contextMenuPolicy(), Qt::ActionsContextMenu);
        j.Folha()->actions().at(0)->trigger();
        QCOMPARE(j.Folha()->modoZoom(), comum::VisorRelatorio::ModoZoom::PaginaToda);
        QCOMPARE(caixa->currentText(), QString::number(j.Folha()->zoom()));
        j.Menu()->Acao("ID_Atualizar")->trigger();
        QCOMPARE(j.Folha()->modoZoom(), comum::VisorRelatorio::ModoZoom::PaginaToda);
        j.Folha()->actions().at(3)->trigger();
        QCOMPARE(j.Folha()->zoom(), 25);
        QCOMPARE(caixa->currentText(), QStringLiteral("25"));

        // With the viewer's band hidden its zoom keys still work, from the window.
        j.show();
        QVERIFY(QTest::qWaitForWindowExposed(&j));
        QTest::keySequence(&j, QKeySequence::ZoomIn);
        QCOMPARE(j.Folha()->zoom(), 50);
        QCOMPARE(caixa->currentText(), QStringLiteral("50"));
    }

    // Printing prints the page shown through the print dialog; Cancel prints nothing; the window
    // stays open. F1 opens topic 500; "&Voltar" closes.
    void impcheque_imprimir() {
        QTemporaryDir pasta;
        const QString pdf = pasta.filePath(QStringLiteral("cheque.pdf"));
        ImpCheque j(DoRegistro("10-04-2009"), CopiaRegistro);
        j.show();
        j.Ativando();
        j.Menu()->Acao("ID_Imprimir")->trigger();
        QCOMPARE(falsos->impressao.pedidos.size(), 1);
        falsos->impressao.aceita = true;
        falsos->impressao.prepara = [&](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(pdf);
        };
        j.Menu()->Acao("ID_Copia")->trigger();
        j.Menu()->Acao("ID_Imprimir")->trigger();
        QVERIFY(QFile(pdf).size() > 1000);
        QVERIFY(j.isVisible());
        // the print dialog giving the activation back while the page goes out
        const auto volta =
            comum::teste::ImprimeAoVoltar(j, falsos->impressao, [&] { j.Menu()->Acao("ID_Imprimir")->trigger(); });
        QVERIFY2(volta.ok(), qPrintable(volta.texto));
        QVERIFY(j.isVisible());
        QTest::keyClick(j.TextoC(2), Qt::Key_F1);
        QCOMPARE(falsos->ajuda.abertas.value(0).second, 500);
        j.Menu()->Acao("ID_Voltar")->trigger();
        QVERIFY(!j.isVisible());
        // Nothing was written.
        QCOMPARE(b->valor("SELECT count(*) FROM BancosControle").toInt(), 1);
    }

    // An issue date that is no date (or none): the page loses the earlier date's day, month and
    // year, and printing is refused with a message before the print dialog.
    void impcheque_emissaoInvalida_data() {
        QTest::addColumn<QString>("emissao");
        QTest::newRow("31 de fevereiro") << "31-02-2009";
        QTest::newRow("vazia") << "";
        QTest::newRow("texto") << "ontem";
    }
    void impcheque_emissaoInvalida() {
        QFETCH(QString, emissao);
        ImpCheque j(DoRegistro("10-04-2009"), CopiaRegistro);
        j.show();
        j.Ativando();
        QVERIFY(TemTexto(j.Folha(), QStringLiteral("Março")));
        j.TextoC(1)->DefineTexto(emissao);
        j.Menu()->Acao("ID_Imprimir")->trigger();
        QCOMPARE(falsos->impressao.pedidos.size(), 0);
        QCOMPARE(falsos->mensagens.mostradas.size(), 1);
        QCOMPARE(falsos->mensagens.mostradas[0].texto, TextoEmissaoInvalida());
        for (const char* t : {"05", "Março", "2009"})
            QVERIFY2(!TemTexto(j.Folha(), QString::fromUtf8(t)), t);
        // Mended, the print dialog opens.
        j.TextoC(1)->DefineTexto(QStringLiteral("06-03-2009"));
        j.Menu()->Acao("ID_Imprimir")->trigger();
        QCOMPARE(falsos->impressao.pedidos.size(), 1);
    }

    // The register opens the print window on the movement shown, and the layout and preferences
    // windows from its menu.
    void registroAbreAsJanelas() {
        comum::teste::JanelaTeste<Transacao> r(QStringLiteral("Quiroza"), QStringLiteral("Ajuda\\Quiroza.chm"), Conta,
                                               true, [](Transacao&) { estadoBanco().CodigoBancoAtual = 1; });
        QVERIFY(r.janela->Linhas.size() == 1);
        QStringList vistos;
        comum::teste::QuandoModal([&](QWidget* w) {
            if (auto* j = qobject_cast<ImpCheque*>(w)) {
                vistos << j->TextoC(2)->Texto() << j->TextoC(3)->Texto() << QString::number(j->Checa(3)->isChecked());
                vistos << QString::number(TemTexto(j->Folha(), QStringLiteral("R$ 2.350,40")));
            }
            if (w) w->close();
        });
        QVERIFY(r.clica("ID_Imprimircheque"));
        QCOMPARE(vistos, QStringList({"Votorantim", "10-04-2009", "1", "1"}));
        for (const char* id : {"ID_Medidas", "ID_Preferencias"}) {
            QString titulo;
            comum::teste::QuandoModal([&](QWidget* w) {
                if (w) {
                    titulo = w->windowTitle();
                    w->close();
                }
            });
            QVERIFY(r.clica(id));
            QVERIFY2(titulo == QStringLiteral("Modelos de Impressão de Cheques") ||
                         titulo == QStringLiteral("Preferências"),
                     qPrintable(titulo));
        }
    }
};

QTEST_MAIN(TstChequesJanelas)
#include "tst_cheques_janelas.moc"
