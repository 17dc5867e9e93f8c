// The register's movement record as the user works it: the defaults of each kind and the cheque
// number proposed, the issue-date memory, insert, alter and delete with the balances shown after
// each, the save check, a new group announced and added once, the group pick within the movement's
// family, a failing save that keeps the edit open, and apostrophes throughout. The saves and
// deletions themselves (one transaction, crash harness, two processes) are proven on the core.
#include "bank/core/CategoriasBanco.h"
#include "bank/core/EmpresaBanco.h"
#include "bank/core/MovimentoBanco.h"
#include "bank/core/SaldosBanco.h"
#include "bank/ui/Transacao.h"
#include "core/LinhasEditaveis.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "tst_janela_banco.h"
#include "ui/BarraComandos.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/CampoNumero.h"
#include "ui/ListaLinhas.h"
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QRadioButton>
#include <QSqlQuery>
#include <memory>

using comum::Moeda;
namespace vb = comum::vb;

namespace {

// The register of account 1 of teste::RegistroBanco (balances 2.741,41 and 7.416,70, last cheque
// "106"), opened and shown as the accounts window opens it.
struct Registro {
    teste::JanelaBanco j;
    std::unique_ptr<banco::Transacao> t;

    explicit Registro(const teste::JanelaBanco::Prepara& prepara = teste::RegistroBanco, int primeiros = 200)
        : j(prepara) {
        banco::estadoBanco().CodigoBancoAtual = 1;
        t = std::make_unique<banco::Transacao>(j.janela.get());
        t->PrimeirosDaLista = primeiros;
        t->Carrega();
        t->show();
        t->activateWindow();
        (void)QTest::qWaitForWindowActive(t.get());
        t->Ativando();
        j.falsos.mensagens.mostradas.clear();
    }
    ~Registro() {
        // Closed before it goes, as the accounts window's modal run ends.
        t->hide();
        t.reset();
    }

    bool clica(const QString& id) const {
        comum::BarraComandos* m = t->Menu();
        if (!m->Disponivel(id)) return false;
        m->Acao(id)->trigger();
        return true;
    }
    int linhaDe(qint64 codigo) const {
        for (int i = 0; i < t->Linhas.size(); ++i)
            if (t->Linhas.at(i).Codigo == codigo) return i;
        return -1;
    }
    // A click on the movement's row.
    void escolhe(qint64 codigo) const {
        const int l = linhaDe(codigo);
        QVERIFY(l >= 0);
        t->Lista()->DefineListIndex(l);
        t->Lista_Clique(l);
    }
    void tipo(int i) const { t->TipoOperacao(i)->click(); }
    banco::SaldosConta saldos() const { return banco::LeSaldos(j.banco, 1); }
    int movimentos() const {
        QSqlQuery q = j.banco.consulta("SELECT COUNT(*) FROM BancosControle");
        q.next();
        return q.value(0).toInt();
    }
    QString contador() const {
        QSqlQuery q = j.banco.consulta("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1");
        q.next();
        return q.value(0).toString();
    }
    // The captions shown agree with the stored balances.
    void confereLegendas() const {
        const banco::SaldosConta s = saldos();
        QCOMPARE(t->ValorSaldo(1)->text(), banco::LegendaSaldoAtual(s.SaldoAtual));
        QCOMPARE(t->ValorSaldo(0)->text(), banco::LegendaSaldoBanco(s.SaldoBanco));
    }
    bool editando() const { return comum::programa().Editando() && t->FrameCheque()->isEnabled(); }
};

const Moeda AtualInicial = Moeda::deCentavos(274141);
const Moeda BancoInicial = Moeda::deCentavos(741670);

} // namespace

class TstTransacaoRegistro : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A new movement of each kind: the boxes, the marks and the family's groups.
    void padroes_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QString>("numero");
        QTest::addColumn<QString>("favorecido");
        QTest::addColumn<QString>("pagto");
        QTest::addColumn<QString>("setor");
        QTest::addColumn<QString>("categoria");
        QTest::addColumn<QString>("historico");
        QTest::addColumn<bool>("conciliado");
        QTest::addColumn<QString>("outraFamilia"); // a group of the other family, never listed
        QTest::newRow("cheque") << 0 << "107"
                                << ""
                                << ""
                                << "Despesas Fornecedores"
                                << "Fornecedores Insumos"
                                << "Pagto" << false << "Receitas Clientes";
        QTest::newRow("débito") << 1 << ""
                                << "BB Movimento"
                                << "31-08-2009"
                                << "Despesas Financeiras"
                                << "Taxas e Serviços"
                                << "Valor debitado em conta" << true << "Receitas Clientes";
        QTest::newRow("depósito") << 2 << ""
                                  << "Conta Corrente"
                                  << "31-08-2009"
                                  << "Receitas Clientes"
                                  << "Clientes"
                                  << "Depósito Bancário" << true << "Despesas Fornecedores";
        QTest::newRow("crédito") << 3 << ""
                                 << "Conta Corrente"
                                 << "31-08-2009"
                                 << "Receitas Clientes"
                                 << "Clientes"
                                 << "Valor Creditado" << true << "Despesas Fornecedores";
    }
    void padroes() {
        QFETCH(int, tipo);
        QFETCH(QString, numero);
        QFETCH(QString, favorecido);
        QFETCH(QString, pagto);
        QFETCH(QString, setor);
        QFETCH(QString, categoria);
        QFETCH(QString, historico);
        QFETCH(bool, conciliado);
        QFETCH(QString, outraFamilia);
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        QVERIFY(r.editando());
        QVERIFY(r.t->TipoOperacao(0)->isChecked());
        QCOMPARE(r.t->TextoC(0)->Texto(), QStringLiteral("107"));
        // A trip through another kind: what was typed goes, and the cheque's number is proposed afresh.
        r.t->VrCheque()->DefineValor(Moeda::deCentavos(999));
        r.tipo(tipo == 1 ? 2 : 1);
        QCOMPARE(r.t->TextoC(0)->Texto(), QString());
        r.tipo(tipo);
        QVERIFY(r.t->TipoOperacao(tipo)->isChecked());
        QCOMPARE(r.t->TextoC(0)->Texto(), numero);
        QCOMPARE(r.t->TextoC(1)->Texto(), QStringLiteral("31-08-2009"));
        QCOMPARE(r.t->TextoC(2)->Texto(), favorecido);
        QCOMPARE(r.t->TextoC(3)->Texto(), pagto);
        QCOMPARE(r.t->TextoC(4)->Texto(), setor);
        QCOMPARE(r.t->TextoC(5)->Texto(), categoria);
        QCOMPARE(r.t->TextoC(6)->Texto(), historico);
        QVERIFY(r.t->VrCheque()->EstaVazio());
        QCOMPARE(r.t->Checa(0)->isChecked(), conciliado);
        QVERIFY(!r.t->Checa(1)->isChecked());
        QVERIFY(!r.t->Checa(2)->isChecked());
        // Only a cheque's marks and pay date are the user's.
        for (int i = 0; i < 3; ++i)
            QCOMPARE(r.t->Checa(i)->isEnabled(), tipo == 0);
        QCOMPARE(r.t->TextoC(3)->Travada(), tipo != 0);
        QVERIFY(r.t->TextoC(4)->Procura(setor) > 0);
        QCOMPARE(r.t->TextoC(4)->Procura(outraFamilia), 0);
        QCOMPARE(r.t->TextoC(5)->Quantidade(), 0);
        QCOMPARE(r.movimentos(), 15); // nothing is written before the save
    }

    // A click on the kind already chosen changes nothing; the mouse and the keyboard choose alike.
    void mesmoTipo_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("teclado"); // Space on the focused option
        QTest::newRow("cheque") << 0 << false;
        QTest::newRow("depósito") << 2 << false;
        QTest::newRow("crédito pelo teclado") << 3 << true;
    }
    void mesmoTipo() {
        QFETCH(int, tipo);
        QFETCH(bool, teclado);
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        if (tipo) r.tipo(tipo);
        r.t->TextoC(0)->DefineTexto(QStringLiteral("300"));
        r.t->TextoC(2)->DefineTexto(QStringLiteral("Pedreira Itu"));
        r.t->VrCheque()->DefineValor(Moeda::deCentavos(777));
        QRadioButton* opcao = r.t->TipoOperacao(tipo);
        if (teclado) {
            opcao->setFocus();
            QTest::keyClick(opcao, Qt::Key_Space);
        } else {
            QTest::mouseClick(opcao, Qt::LeftButton);
        }
        QVERIFY(opcao->isChecked());
        QCOMPARE(r.t->TextoC(0)->Texto(), QStringLiteral("300"));
        QCOMPARE(r.t->TextoC(2)->Texto(), QStringLiteral("Pedreira Itu"));
        QCOMPARE(r.t->VrCheque()->ValorMoeda(), Moeda::deCentavos(777));
        // Another kind by the same means still applies its defaults.
        QRadioButton* outra = r.t->TipoOperacao(tipo == 0 ? 1 : 0);
        if (teclado) {
            outra->setFocus();
            QTest::keyClick(outra, Qt::Key_Space);
        } else {
            QTest::mouseClick(outra, Qt::LeftButton);
        }
        QVERIFY(outra->isChecked());
        QVERIFY(r.t->VrCheque()->EstaVazio());
        QCOMPARE(r.t->TextoC(2)->Texto(), tipo == 0 ? QStringLiteral("BB Movimento") : QString());
    }

    // The cheque number proposed from the account's counter.
    void numeroProposto_data() {
        QTest::addColumn<QString>("contador"); // SQL literal
        QTest::addColumn<QString>("proposto");
        QTest::newRow("seguinte") << "'106'"
                                  << "107";
        QTest::newRow("zeros à esquerda mantidos") << "'000101'"
                                                   << "000102";
        QTest::newRow("nove vira dez") << "'9'"
                                       << "10";
        QTest::newRow("vazio") << "''"
                               << "1";
        QTest::newRow("sem valor") << "NULL"
                                   << "1";
        QTest::newRow("não numérico") << "'abc'"
                                      << "1";
    }
    void numeroProposto() {
        QFETCH(QString, contador);
        QFETCH(QString, proposto);
        Registro r([contador](comum::BancoDados& b) {
            teste::RegistroBanco(b);
            b.executa(
                QStringLiteral("UPDATE BancosContas SET NumUltimoCheque = %1 WHERE CodigoBanco = 1").arg(contador));
        });
        QVERIFY(r.clica("ID_Novo"));
        QCOMPARE(r.t->TextoC(0)->Texto(), proposto);
    }

    // An emptied issue date comes back as the last date left in the box; a kind's defaults reset it.
    void dataLembrada() {
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        comum::CaixaEntrada* data = r.t->TextoC(1);
        data->DefineTexto(QStringLiteral("15-08-2009"));
        Q_EMIT data->perdeuFoco();
        data->DefineTexto(QString());
        Q_EMIT data->ganhouFoco();
        QCOMPARE(data->Texto(), QStringLiteral("15-08-2009"));
        r.tipo(2);
        data->DefineTexto(QString());
        Q_EMIT data->ganhouFoco();
        QCOMPARE(data->Texto(), QStringLiteral("31-08-2009"));
    }

    // What a kind puts in a box is selected when the box takes the focus, by the mouse or by Tab:
    // typing replaces it ("Tarifa", not the account's name followed by "Tarifa").
    // Another register saved cheque 107 while this one had it proposed: this cheque is saved as 108,
    // and the user is told which number it got.
    void numeroUsadoNoutroPc_data() {
        QTest::addColumn<bool>("nestePC");
        QTest::newRow("another PC's cheque") << false;
        QTest::newRow("this PC's own cheque") << true;
    }
    void numeroUsadoNoutroPc() {
        QFETCH(bool, nestePC);
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        QCOMPARE(r.t->TextoC(0)->Texto(), QStringLiteral("107"));
        banco::Movimento outro;
        outro.CodigoBanco = 1;
        outro.NumCheque = QStringLiteral("107");
        outro.Historico = outro.Favorecido = QStringLiteral("outro PC");
        outro.Valor = Moeda::deInteiro(10);
        outro.DataEmissao = QDate(2009, 8, 31);
        {
            auto outroPC = r.j.dados.abre();
            banco::GravandoMovimento(nestePC ? r.j.banco : *outroPC, outro,
                                     {QStringLiteral("Despesas Fornecedores"), QStringLiteral("Fornecedores Insumos")});
        }
        r.t->TextoC(2)->DefineTexto(QStringLiteral("Transportes O'Neil"));
        r.t->VrCheque()->DefineValor(Moeda::deInteiro(20));
        QVERIFY(r.clica("ID_Gravar"));
        QCOMPARE(r.j.falsos.mensagens.ultima().titulo, QStringLiteral("Número do cheque"));
        QCOMPARE(r.j.falsos.mensagens.ultima().texto,
                 nestePC ? QStringLiteral("O número 107 já foi usado neste computador.\rEste documento foi gravado "
                                          "com o número 108.")
                         : QStringLiteral("O número 107 foi usado em outro computador.\rEste documento foi gravado "
                                          "com o número 108."));
        QCOMPARE(r.j.banco.valor("SELECT NumCheque FROM BancosControle WHERE Favorecido = ?", {"Transportes O'Neil"})
                     .toString(),
                 QStringLiteral("108"));
        QCOMPARE(r.j.banco.valor("SELECT NumUltimoCheque FROM BancosContas WHERE CodigoBanco = 1").toString(),
                 QStringLiteral("108"));
    }

    // A person's click moves the pointer a little while the button is down.
    void padraoSelecionadoAoFocar_data() {
        QTest::addColumn<int>("como"); // 0 Tab, 1 a still click, 2 a click that moves a pixel
        QTest::newRow("tab") << 0;
        QTest::newRow("clique") << 1;
        QTest::newRow("clique com a mão tremendo") << 2;
    }
    void padraoSelecionadoAoFocar() {
        QFETCH(int, como);
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        r.tipo(1);
        comum::CaixaEntrada* favorecido = r.t->TextoC(2);
        QCOMPARE(favorecido->Texto(), QStringLiteral("BB Movimento"));
        QLineEdit* linha = favorecido->findChild<QLineEdit*>();
        QVERIFY(linha);
        if (como == 0) {
            r.t->TextoC(1)->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        } else {
            QTest::mousePress(linha, Qt::LeftButton, {}, QPoint(20, 5));
            QApplication::processEvents();
            if (como == 2) {
                QMouseEvent move(QEvent::MouseMove, QPointF(21, 5), linha->mapToGlobal(QPointF(21, 5)), Qt::NoButton,
                                 Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(linha, &move);
            }
            QTest::mouseRelease(linha, Qt::LeftButton, {}, QPoint(como == 2 ? 21 : 20, 5));
        }
        QTRY_COMPARE(QApplication::focusWidget(), linha);
        QApplication::processEvents();
        QTest::keyClicks(linha, QStringLiteral("Tarifa"));
        QCOMPARE(favorecido->Texto(), QStringLiteral("Tarifa"));
    }

    // Typing stops at the column's length.
    void limites_data() {
        QTest::addColumn<int>("caixa");
        QTest::addColumn<int>("limite");
        QTest::newRow("número") << 0 << 12;
        QTest::newRow("favorecido") << 2 << 50;
        QTest::newRow("setor") << 4 << 32;
        QTest::newRow("categoria") << 5 << 32;
        QTest::newRow("histórico") << 6 << 100;
    }
    void limites() {
        QFETCH(int, caixa);
        QFETCH(int, limite);
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        comum::CaixaEntrada* c = r.t->TextoC(caixa);
        c->DefineTexto(QString());
        c->editor()->setFocus();
        QTest::keyClicks(c->editor(), QString(limite + 8, QLatin1Char('7')));
        QCOMPARE(c->Texto(), QString(limite, QLatin1Char('7')));
    }

    // A new movement of each kind saved: the row listed and shown, the balances moved and shown, the
    // counter raised only by a higher cheque, apostrophes kept.
    void insere_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<bool>("conciliado"); // ticked on a cheque
        QTest::addColumn<QString>("numero");  // typed over the proposed one; empty keeps it
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<qint64>("atual"); // change of the book balance
        QTest::addColumn<qint64>("banco"); // change of the reconciled balance
        QTest::addColumn<QString>("contador");
        QTest::newRow("cheque aberto") << 0 << false << "" << 5000LL << -5000LL << 0LL << "107";
        QTest::newRow("cheque conciliado") << 0 << true << "" << 5000LL << -5000LL << -5000LL << "107";
        QTest::newRow("cheque antigo não baixa o contador") << 0 << false << "90" << 5000LL << -5000LL << 0LL << "106";
        QTest::newRow("débito") << 1 << true << "" << 5000LL << -5000LL << -5000LL << "106";
        QTest::newRow("depósito") << 2 << true << "" << 3000LL << 3000LL << 3000LL << "106";
        QTest::newRow("crédito de um centavo") << 3 << true << "" << 1LL << 1LL << 1LL << "106";
        QTest::newRow("cheque negativo move ao contrário") << 0 << false << "" << -2000LL << 2000LL << 0LL << "107";
    }
    void insere() {
        QFETCH(int, tipo);
        QFETCH(bool, conciliado);
        QFETCH(QString, numero);
        QFETCH(qint64, centavos);
        QFETCH(qint64, atual);
        QFETCH(qint64, banco);
        QFETCH(QString, contador);
        Registro r;
        const int linhas = r.t->Linhas.size();
        QVERIFY(r.clica("ID_Novo"));
        if (tipo != 0) r.tipo(tipo);
        if (!numero.isEmpty()) r.t->TextoC(0)->DefineTexto(numero);
        if (tipo == 0) r.t->Checa(0)->setChecked(conciliado);
        r.t->TextoC(2)->DefineTexto(QStringLiteral("Transportes O'Neil"));
        r.t->TextoC(6)->DefineTexto(QStringLiteral("Frete d'água"));
        r.t->VrCheque()->DefineValor(Moeda::deCentavos(centavos));
        QVERIFY(r.clica("ID_Gravar"));

        QCOMPARE(r.j.mensagens(), QStringList());
        QVERIFY(!r.editando());
        QVERIFY(!r.t->Lista()->SomenteLeitura());
        QCOMPARE(r.movimentos(), 16);
        QCOMPARE(r.t->Linhas.size(), linhas + 1);
        const banco::SaldosConta s = r.saldos();
        QCOMPARE(s.SaldoAtual, AtualInicial + Moeda::deCentavos(atual));
        QCOMPARE(s.SaldoBanco, BancoInicial + Moeda::deCentavos(banco));
        r.confereLegendas();
        QCOMPARE(r.contador(), contador);

        // The new row is listed and shown, as stored.
        const qint64 codigo = r.t->CodigoAtual;
        const auto m = banco::LeMovimento(r.j.banco, codigo);
        QVERIFY(m);
        QCOMPARE(static_cast<int>(m->Tipo), tipo);
        QCOMPARE(m->Favorecido, QStringLiteral("Transportes O'Neil"));
        QCOMPARE(m->Historico, QStringLiteral("Frete d'água"));
        QCOMPARE(m->Valor, Moeda::deCentavos(centavos));
        QCOMPARE(m->NumCheque, tipo == 0 ? (numero.isEmpty() ? QStringLiteral("107") : numero) : QString());
        const int l = r.linhaDe(codigo);
        QVERIFY(l >= 0);
        QCOMPARE(r.t->Lista()->ListIndex(), l);
        QCOMPARE(r.t->Lista()->List(l), banco::TextoDaLinha(*banco::LeLinha(r.j.banco, 1, codigo)));
        QCOMPARE(r.t->TextoC(2)->Texto(), QStringLiteral("Transportes O'Neil"));
        const banco::NomesCategoria nomes = banco::NiveisEncontrando(r.j.banco, m->CodigoConta);
        QCOMPARE(r.t->TextoC(4)->Texto(), nomes.Setor);
        QCOMPARE(r.t->TextoC(5)->Texto(), nomes.Categoria);
        QCOMPARE(nomes.Setor, banco::PadraoDaOperacao(m->Tipo, {}, {}).Setor);
    }

    // An altered movement: the stored one taken out of the balances and the new one put in.
    void altera_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("tipo");        // -1 keeps the kind
        QTest::addColumn<qint64>("centavos"); // -1 keeps the value
        QTest::addColumn<bool>("marca");      // tick "Conciliado"
        QTest::addColumn<qint64>("atual");
        QTest::addColumn<qint64>("banco");
        QTest::newRow("cheque conciliado 1500 para 1600") << 1LL << -1 << 160000LL << false << -10000LL << -10000LL;
        QTest::newRow("depósito conciliado vira débito") << 8LL << 1 << 900000LL << false << -1800000LL << -1800000LL;
        QTest::newRow("cheque aberto conciliado") << 2LL << -1 << -1LL << true << 0LL << -235040LL;
        QTest::newRow("débito aberto de outro valor") << 7LL << -1 << 1000LL << false << 235LL << 0LL;
    }
    void altera() {
        QFETCH(qint64, codigo);
        QFETCH(int, tipo);
        QFETCH(qint64, centavos);
        QFETCH(bool, marca);
        QFETCH(qint64, atual);
        QFETCH(qint64, banco);
        Registro r;
        const int linhas = r.t->Linhas.size();
        r.escolhe(codigo);
        QVERIFY(r.clica("ID_Alterar"));
        QVERIFY(r.editando());
        QVERIFY(r.t->Lista()->SomenteLeitura());
        if (tipo >= 0) r.tipo(tipo);
        if (centavos >= 0) r.t->VrCheque()->DefineValor(Moeda::deCentavos(centavos));
        if (marca) r.t->Checa(0)->setChecked(true);
        QVERIFY(r.clica("ID_Gravar"));

        QCOMPARE(r.j.mensagens(), QStringList());
        QVERIFY(!r.editando());
        QCOMPARE(r.movimentos(), 15);
        QCOMPARE(r.t->Linhas.size(), linhas);
        const banco::SaldosConta s = r.saldos();
        QCOMPARE(s.SaldoAtual, AtualInicial + Moeda::deCentavos(atual));
        QCOMPARE(s.SaldoBanco, BancoInicial + Moeda::deCentavos(banco));
        r.confereLegendas();
        QCOMPARE(r.contador(), QStringLiteral("106"));
        const int l = r.linhaDe(codigo);
        QCOMPARE(r.t->CodigoAtual, codigo);
        QCOMPARE(r.t->Lista()->ListIndex(), l);
        QCOMPARE(r.t->Lista()->List(l), banco::TextoDaLinha(*banco::LeLinha(r.j.banco, 1, codigo)));
        // The payables program's purchase stays on its movement.
        QSqlQuery q = r.j.banco.consulta("SELECT CodigoCompra FROM BancosControle WHERE Codigo = 2");
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 55);
    }

    // While altering, a cheque's number survives a trip through other kinds; cancel restores the row.
    void alteraVoltaCheque() {
        Registro r;
        r.escolhe(4);
        QVERIFY(r.clica("ID_Alterar"));
        QCOMPARE(r.t->TextoC(0)->Texto(), QStringLiteral("0104"));
        QCOMPARE(r.t->TextoC(2)->Texto(), QStringLiteral("D'Ávila & Filhos"));
        r.tipo(1);
        QCOMPARE(r.t->TextoC(0)->Texto(), QString());
        r.tipo(2);
        r.tipo(0);
        QCOMPARE(r.t->TextoC(0)->Texto(), QStringLiteral("0104"));
        QVERIFY(r.clica("ID_Cancelar"));
        QVERIFY(!r.editando());
        QCOMPARE(r.t->CodigoAtual, 4LL);
        QVERIFY(r.t->TipoOperacao(0)->isChecked());
        QCOMPARE(r.t->TextoC(6)->Texto(), QStringLiteral("Ferragens D'Ávila"));
        QCOMPARE(r.t->VrCheque()->ValorMoeda(), Moeda::deCentavos(9550));
        QCOMPARE(r.saldos().SaldoAtual, AtualInicial);
        QCOMPARE(r.movimentos(), 15);
    }

    // A deletion asked first; the balances lose the movement as stored.
    void exclui_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("resposta");
        QTest::addColumn<bool>("apagadoAntes"); // deleted meanwhile by another PC
        QTest::addColumn<qint64>("atual");
        QTest::addColumn<qint64>("banco");
        QTest::newRow("depósito conciliado") << 8LL << int(vb::Yes) << false << -900000LL << -900000LL;
        QTest::newRow("cheque aberto") << 2LL << int(vb::Yes) << false << 235040LL << 0LL;
        QTest::newRow("resposta não") << 1LL << int(vb::No) << false << 0LL << 0LL;
        QTest::newRow("já excluído noutro PC") << 8LL << int(vb::Yes) << true << 0LL << 0LL;
    }
    void exclui() {
        QFETCH(qint64, codigo);
        QFETCH(int, resposta);
        QFETCH(bool, apagadoAntes);
        QFETCH(qint64, atual);
        QFETCH(qint64, banco);
        Registro r;
        const int linhas = r.t->Linhas.size();
        r.escolhe(codigo);
        if (apagadoAntes) r.j.dados.abre()->executa("DELETE FROM BancosControle WHERE Codigo = ?", {codigo});
        r.j.falsos.mensagens.respostas.enqueue(resposta);
        QVERIFY(r.clica("ID_Excluir"));
        QCOMPARE(r.j.mensagens(), QStringList{banco::TextoExclusao()});
        const auto& pergunta = r.j.falsos.mensagens.ultima();
        QCOMPARE(pergunta.titulo, QStringLiteral("Exclusão de Registro"));
        QCOMPARE(pergunta.estilo, int(vb::YesNo | vb::Question | vb::DefaultButton2));

        const bool sai = resposta == vb::Yes;
        QCOMPARE(r.t->Linhas.size(), sai ? linhas - 1 : linhas);
        QCOMPARE(r.linhaDe(codigo) < 0, sai);
        QCOMPARE(banco::LeMovimento(r.j.banco, codigo).has_value(), !sai && !apagadoAntes);
        const banco::SaldosConta s = r.saldos();
        QCOMPARE(s.SaldoAtual, AtualInicial + Moeda::deCentavos(atual));
        QCOMPARE(s.SaldoBanco, BancoInicial + Moeda::deCentavos(banco));
        r.confereLegendas();
        // The first row is shown after a deletion; a refusal leaves the row shown.
        QCOMPARE(r.t->CodigoAtual, sai ? r.t->Linhas.first().Codigo : codigo);
    }

    void excluiUltimo() {
        Registro r([](comum::BancoDados& b) {
            teste::ContasBanco(b);
            b.executa("INSERT INTO BancosControle (Codigo, CodigoBanco, CodigoConta, NumCheque, Historico, Valor, "
                      "Operacao, Favorecido, DataEmissao, Cancelado, Conciliado) VALUES "
                      "(1, 1, 16, '101', 'Pagto', 100, 0, 'Areial', '2009-03-02', 0, 0)");
        });
        r.escolhe(1);
        r.j.falsos.mensagens.respostas.enqueue(vb::Yes);
        QVERIFY(r.clica("ID_Excluir"));
        QVERIFY(r.t->Linhas.isEmpty());
        QCOMPARE(r.t->TextoC(2)->Texto(), QString());
        QVERIFY(r.t->VrCheque()->EstaVazio());
        QCOMPARE(r.saldos().SaldoAtual, AtualInicial + Moeda::deCentavos(10000));
    }

    // The save check: the first missing box gets the focus and the message; nothing is written.
    void faltando_data() {
        QTest::addColumn<int>("caixa"); // TextoC index, 9 the value box
        QTest::addColumn<QString>("texto");
        QTest::addColumn<int>("foco");
        QTest::newRow("número vazio") << 0 << "" << 0;
        QTest::newRow("número sem algarismo") << 0 << "abc" << 0;
        QTest::newRow("número zero") << 0 << "000" << 0;
        QTest::newRow("emissão vazia") << 1 << "" << 1;
        QTest::newRow("emissão que não é data") << 1 << "31-02-2009" << 1;
        QTest::newRow("favorecido em branco") << 2 << "   " << 2;
        QTest::newRow("histórico vazio") << 6 << "" << 6;
        QTest::newRow("valor zero") << 9 << "0" << 9;
        QTest::newRow("valor vazio") << 9 << "" << 9;
        QTest::newRow("setor vazio") << 4 << "" << 4;
        QTest::newRow("categoria vazia") << 5 << " " << 5;
        QTest::newRow("pagamento não é exigido") << 3 << "" << -1;
        // Said, not stored as no date.
        QTest::newRow("pagamento que não é data") << 3 << "31-02-2009" << 3;
    }
    void faltando() {
        QFETCH(int, caixa);
        QFETCH(QString, texto);
        QFETCH(int, foco);
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        r.t->TextoC(2)->DefineTexto(QStringLiteral("Areial São João"));
        r.t->VrCheque()->DefineValor(Moeda::deCentavos(12345));
        if (caixa == 9)
            r.t->VrCheque()->DefineTexto(texto);
        else
            r.t->TextoC(caixa)->DefineTexto(texto);
        QVERIFY(r.clica("ID_Gravar"));
        if (foco < 0) {
            QCOMPARE(r.j.mensagens(), QStringList());
            QCOMPARE(r.movimentos(), 16);
            QSqlQuery q =
                r.j.banco.consulta("SELECT DataPagamento FROM BancosControle WHERE Codigo = ?", {r.t->CodigoAtual});
            QVERIFY(q.next());
            QVERIFY(q.value(0).isNull());
            QCOMPARE(r.t->TextoC(3)->Texto(), QString());
            QCOMPARE(r.t->Lista()->List(r.linhaDe(r.t->CodigoAtual)).split(QLatin1Char('\t')).value(4), QString());
            return;
        }
        // A date box holding no date is refused by the common date rule, before any other check.
        const bool data = (caixa == 1 || caixa == 3) && !texto.isEmpty();
        QCOMPARE(r.j.mensagens(),
                 QStringList{data ? QStringLiteral("\"%1\" não é uma data válida. Digite a data no formato dd-mm-aaaa.")
                                        .arg(texto)
                                  : comum::TextoFaltaCompletar()});
        QCOMPARE(r.j.falsos.mensagens.ultima().titulo,
                 data ? QStringLiteral("Data inválida") : QStringLiteral("Preenchimento de Dados"));
        QCOMPARE(r.j.falsos.mensagens.ultima().icone(), int(data ? vb::Exclamation : vb::Information));
        // What was typed stays for the correction.
        if (data) QCOMPARE(r.t->TextoC(caixa)->Texto(), texto);
        QWidget* alvo = foco == 9 ? static_cast<QWidget*>(r.t->VrCheque()) : r.t->TextoC(foco);
        QWidget* focado = QApplication::focusWidget();
        QVERIFY(focado && (focado == alvo || alvo->isAncestorOf(focado)));
        QVERIFY(r.editando());
        QCOMPARE(r.movimentos(), 15);
        QCOMPARE(r.saldos().SaldoAtual, AtualInicial);
        QCOMPARE(r.contador(), QStringLiteral("106"));
    }

    // The issue and pay dates take a date as an office types it, as every date box of the suite; one
    // that is none stays as typed, and the save names the box and puts the focus on it.
    void datasDigitadas_data() {
        QTest::addColumn<QString>("emissao");
        QTest::addColumn<QString>("pagamento");
        QTest::addColumn<int>("foco"); // -1 saved
        QTest::newRow("algarismos, ano de quatro e de dois") << "29122026"
                                                             << "291226" << -1;
        QTest::newRow("barras e traços") << "29/12/2026"
                                         << "29-12-2026" << -1;
        QTest::newRow("emissão com letra") << "29a122026"
                                           << "" << -1; // the letter is refused at the box
        QTest::newRow("emissão 29-02 de ano comum") << "29022027"
                                                    << "" << 1;
        QTest::newRow("pagamento com separador a mais") << "29122026"
                                                        << "2--12-2026" << 3;
    }
    void datasDigitadas() {
        QFETCH(QString, emissao);
        QFETCH(QString, pagamento);
        QFETCH(int, foco);
        Registro r;
        QVERIFY(r.clica("ID_Novo"));
        r.t->TextoC(2)->DefineTexto(QStringLiteral("Areial São João"));
        r.t->VrCheque()->DefineValor(Moeda::deCentavos(12345));
        for (int i : {1, 3}) {
            comum::CaixaEntrada* c = r.t->TextoC(i);
            QVERIFY(qobject_cast<comum::CampoData*>(c));
            c->setFocus();
            c->SelecionaTudo();
            QTest::keyClick(c->editor(), Qt::Key_Delete);
            QTest::keyClicks(c->editor(), i == 1 ? emissao : pagamento);
        }
        QVERIFY(r.clica("ID_Gravar"));
        if (foco >= 0) {
            QCOMPARE(r.j.mensagens().size(), 1);
            QWidget* focado = QApplication::focusWidget();
            QVERIFY(focado && r.t->TextoC(foco)->isAncestorOf(focado));
            QCOMPARE(r.t->TextoC(foco)->editor()->text(), foco == 1 ? emissao : pagamento);
            QVERIFY(r.editando());
            QCOMPARE(r.movimentos(), 15);
            return;
        }
        QCOMPARE(r.j.mensagens(), QStringList());
        QSqlQuery q = r.j.banco.consulta("SELECT DataEmissao, DataPagamento FROM BancosControle WHERE Codigo = ?",
                                         {r.t->CodigoAtual});
        QVERIFY(q.next());
        QCOMPARE(comum::DataDoBanco(q.value(0)), QDate(2026, 12, 29));
        QCOMPARE(comum::DataDoBanco(q.value(1)), pagamento.isEmpty() ? QDate() : QDate(2026, 12, 29));
    }

    // A row clicked is shown from its values: each field, the kind's family and marks, the category
    // names of its code (none when the category is gone), the cheque tool by kind.
    void mostra_data() {
        QTest::addColumn<qint64>("codigo");
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("caixas"); // TextoC 0, 1, 2, 3, 6
        QTest::addColumn<qint64>("centavos");
        QTest::addColumn<QList<bool>>("marcas");
        QTest::addColumn<QString>("setor"); // expected group; empty when the category is gone
        QTest::newRow("cheque pré-datado, nomes aparados")
            << 3LL << 0 << QStringList{"103", "06-03-2009", "Areial São João", "15-04-2009", "Areia lavada"} << 48000LL
            << QList<bool>{false, false, false} << "Despesas Fornecedores";
        QTest::newRow("cheque nominal cruzado")
            << 12LL << 0 << QStringList{"106", "31-03-2009", "Folha", "", "Salários"} << 280000LL
            << QList<bool>{false, true, true} << "Despesas de Pessoal";
        QTest::newRow("débito conciliado")
            << 6LL << 1 << QStringList{"", "02-03-2009", "BB Movimento", "", "Tarifa bancária"} << 3290LL
            << QList<bool>{true, false, false} << "Despesas Financeiras";
        QTest::newRow("depósito") << 9LL << 2 << QStringList{"", "12-03-2009", "", "", "Depósito pedido 77"} << 123456LL
                                  << QList<bool>{false, false, false} << "Receitas Clientes";
        QTest::newRow("categoria apagada")
            << 4LL << 0 << QStringList{"0104", "09-03-2009", "D'Ávila & Filhos", "", "Ferragens D'Ávila"} << 9550LL
            << QList<bool>{true, false, true} << "";
    }
    void mostra() {
        QFETCH(qint64, codigo);
        QFETCH(int, tipo);
        QFETCH(QStringList, caixas);
        QFETCH(qint64, centavos);
        QFETCH(QList<bool>, marcas);
        QFETCH(QString, setor);
        Registro r([](comum::BancoDados& b) {
            teste::RegistroBanco(b);
            b.executa("UPDATE BancosControle SET Favorecido = '  ' || Favorecido || ' ', Historico = Historico || '  ' "
                      "WHERE Codigo = 3");
            // Movement 4's category is its own, deleted from the chart since.
            b.executa("INSERT INTO NivelCategoria2 (Codigo, CodigoCategoria1, Nome) VALUES (900, 6, 'Ferragens')");
            b.executa("UPDATE BancosControle SET CodigoConta = 900 WHERE Codigo = 4");
            b.executa("DELETE FROM NivelCategoria2 WHERE Codigo = 900");
        });
        r.escolhe(codigo);
        QCOMPARE(r.t->CodigoAtual, codigo);
        QVERIFY(r.t->TipoOperacao(tipo)->isChecked());
        const int indices[] = {0, 1, 2, 3, 6};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(r.t->TextoC(indices[i])->Texto(), caixas.at(i));
        QCOMPARE(r.t->VrCheque()->ValorMoeda(), Moeda::deCentavos(centavos));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(r.t->Checa(i)->isChecked(), marcas.at(i));
        QCOMPARE(r.t->TextoC(4)->Texto(), setor);
        if (setor.isEmpty()) {
            QCOMPARE(r.t->TextoC(5)->Texto(), QString());
        } else {
            const auto m = banco::LeMovimento(r.j.banco, codigo);
            QCOMPARE(r.t->TextoC(5)->Texto(), banco::NiveisEncontrando(r.j.banco, m->CodigoConta).Categoria);
        }
        // The group list of the kind's family only.
        QVERIFY(r.t->TextoC(4)->Procura(tipo >= 2 ? QStringLiteral("Receitas Clientes")
                                                  : QStringLiteral("Despesas Fornecedores")) > 0);
        QCOMPARE(r.t->TextoC(4)->Procura(tipo >= 2 ? QStringLiteral("Despesas Fornecedores")
                                                   : QStringLiteral("Receitas Clientes")),
                 0);
        QCOMPARE(r.t->Menu()->Habilitada(QStringLiteral("ID_Imprimircheque")), tipo == 0);
        QVERIFY(!r.editando());
        QCOMPARE(r.movimentos(), 15);
    }

    // An account without movements: altering and deleting do nothing, a cancelled insert clears the frame.
    void registroVazio() {
        Registro r(teste::ContasBanco);
        QVERIFY(r.t->Linhas.isEmpty());
        QVERIFY(r.clica("ID_Alterar"));
        QVERIFY(!r.editando());
        QVERIFY(r.clica("ID_Excluir"));
        QCOMPARE(r.j.mensagens(), QStringList());
        QVERIFY(r.clica("ID_Novo"));
        QVERIFY(r.editando());
        QCOMPARE(r.t->TextoC(0)->Texto(), QStringLiteral("107"));
        QVERIFY(r.clica("ID_Cancelar"));
        QVERIFY(!r.editando());
        for (int i = 0; i <= 6; ++i)
            QCOMPARE(r.t->TextoC(i)->Texto(), QString());
        QVERIFY(r.t->VrCheque()->EstaVazio());
        QVERIFY(r.t->TipoOperacao(0)->isChecked());
        QCOMPARE(r.saldos().SaldoAtual, AtualInicial);
    }

    // A group that is not in the family is announced before the save and added once; the account
    // category under it silently; the next save with the same names adds nothing.
    void setorNovo() {
        Registro r;
        const auto conta = [&r](const char* sql) {
            QSqlQuery q = r.j.banco.consulta(QString::fromUtf8(sql));
            q.next();
            return q.value(0).toInt();
        };
        for (int vez = 0; vez < 2; ++vez) {
            r.j.falsos.mensagens.mostradas.clear();
            QVERIFY(r.clica("ID_Novo"));
            r.tipo(1);
            r.t->TextoC(4)->DefineTexto(QStringLiteral("Despesas d'Obra"));
            r.t->TextoC(5)->DefineTexto(QStringLiteral("Taxa d'água"));
            r.t->VrCheque()->DefineValor(Moeda::deCentavos(1000));
            QVERIFY(r.clica("ID_Gravar"));
            QCOMPARE(r.j.mensagens(),
                     vez == 0 ? QStringList{QStringLiteral("Vou precisar inserir um Setor")} : QStringList());
            QVERIFY(!r.editando());
            QCOMPARE(r.t->TextoC(4)->Texto(), QStringLiteral("Despesas d'Obra"));
            QCOMPARE(r.t->TextoC(5)->Texto(), QStringLiteral("Taxa d'água"));
        }
        QCOMPARE(conta("SELECT COUNT(*) FROM NivelCategoria1 WHERE Nome = 'Despesas d''Obra' AND CodigoCategoria0 = 2"),
                 1);
        QCOMPARE(conta("SELECT COUNT(*) FROM NivelCategoria2 n2 JOIN NivelCategoria1 n1 ON n1.Codigo = "
                       "n2.CodigoCategoria1 WHERE n2.Nome = 'Taxa d''água' AND n1.Nome = 'Despesas d''Obra'"),
                 1);
        QCOMPARE(r.movimentos(), 17);
        // The new group is offered for the next expense.
        QVERIFY(r.clica("ID_Novo"));
        QVERIFY(r.t->TextoC(4)->Procura(QStringLiteral("Despesas d'Obra")) > 0);
    }

    // A group picked lists the account categories of that group within the movement's family, even
    // when the other family has a group of the same name.
    void escolheSetor_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<QStringList>("categorias");
        QTest::newRow("depósito") << 2
                                  << QStringList{"Diversos", "Rezove de Serviços", "Rezove Insumos", "Rezove Produtos"};
        QTest::newRow("débito") << 1 << QStringList{"Devolução d'entrada"};
    }
    void escolheSetor() {
        QFETCH(int, tipo);
        QFETCH(QStringList, categorias);
        Registro r([](comum::BancoDados& b) {
            teste::RegistroBanco(b);
            b.executa(
                "INSERT INTO NivelCategoria1 (Codigo, CodigoCategoria0, Nome) VALUES (16, 2, 'Receitas Clientes')");
            b.executa("INSERT INTO NivelCategoria2 (CodigoCategoria1, Nome) VALUES (16, 'Devolução d''entrada')");
        });
        QVERIFY(r.clica("ID_Novo"));
        r.tipo(tipo);
        comum::CaixaEntrada* setor = r.t->TextoC(4);
        const int posicao = setor->Procura(QStringLiteral("Receitas Clientes"));
        QVERIFY(posicao > 0);
        setor->DefineSelecionado(posicao);
        Q_EMIT setor->escolheu(posicao);
        QCOMPARE(r.t->TextoC(5)->Texto(), QString());
        QStringList lista;
        for (int i = 1; i <= r.t->TextoC(5)->Quantidade(); ++i)
            lista << r.t->TextoC(5)->Item(i);
        QCOMPARE(lista, categorias);
    }

    // A save the database refuses is reported, writes nothing and leaves the edit open.
    // Another PC changed or deleted the movement after Alterar read it: the save writes nothing,
    // says which, and the register reads its list and balances again.
    void movimentoDeOutroPC_data() {
        QTest::addColumn<QString>("outroPC");
        QTest::addColumn<QString>("titulo");
        QTest::addColumn<int>("primeiros"); // rows the normal view lists first
        QTest::newRow("changed") << "UPDATE BancosControle SET Favorecido = 'Outro PC' WHERE Codigo = 2"
                                 << "Registro alterado" << 200;
        QTest::newRow("deleted") << "DELETE FROM BancosControle WHERE Codigo = 2"
                                 << "Registro excluído" << 200;
        // Read again, the view lists 02-03 alone first: the movement is found past it.
        QTest::newRow("changed, past the first rows")
            << "UPDATE BancosControle SET Favorecido = 'Outro PC' WHERE Codigo = 2"
            << "Registro alterado" << 1;
    }
    void movimentoDeOutroPC() {
        QFETCH(QString, outroPC);
        QFETCH(QString, titulo);
        QFETCH(int, primeiros);
        Registro r(teste::RegistroBanco, primeiros);
        QCOMPARE(r.t->ListaInteira, primeiros > 1);
        r.t->CompletaLista();
        r.escolhe(2);
        QVERIFY(r.clica("ID_Alterar"));
        r.t->TextoC(2)->DefineTexto(QStringLiteral("Votorantim"));
        r.j.dados.abre()->executa(outroPC);
        QVERIFY(r.clica("ID_Gravar"));
        QCOMPARE(r.j.mensagens().size(), 1);
        QCOMPARE(r.j.falsos.mensagens.ultima().titulo, titulo);
        QVERIFY(!r.editando());
        QCOMPARE(r.saldos().SaldoAtual, AtualInicial);
        QCOMPARE(r.j.banco.valor("SELECT COUNT(*) FROM BancosControle WHERE Favorecido = 'Votorantim'").toInt(), 0);
        // The list as stored now: the other PC's payee, or the row gone.
        const int linha = r.linhaDe(2);
        if (outroPC.startsWith("DELETE")) {
            QCOMPARE(linha, -1);
        } else {
            QVERIFY(linha >= 0);
            QCOMPARE(r.t->Linhas.at(linha).Favorecido, QStringLiteral("Outro PC"));
            QCOMPARE(r.t->TextoC(2)->Texto(), QStringLiteral("Outro PC"));
        }
    }

    // Alterar shows the movement as stored, not as the list read it before another PC's change.
    void alterarLeDeNovo() {
        Registro r;
        r.escolhe(2);
        r.j.dados.abre()->executa("UPDATE BancosControle SET Favorecido = 'Outro PC' WHERE Codigo = 2");
        QVERIFY(r.clica("ID_Alterar"));
        QCOMPARE(r.t->TextoC(2)->Texto(), QStringLiteral("Outro PC"));
        r.t->TextoC(6)->DefineTexto(QStringLiteral("Relido"));
        QVERIFY(r.clica("ID_Gravar"));
        QVERIFY(!r.editando());
        QCOMPARE(
            r.j.banco.valor("SELECT Favorecido || '|' || Historico FROM BancosControle WHERE Codigo = 2").toString(),
            QStringLiteral("Outro PC|Relido"));
    }

    // The register's account deleted on another PC while the register is open, viewing or with a
    // cheque being typed: each activation after it finds it gone, one message is shown, the register
    // closes, and no error is logged.
    void contaExcluidaNoutroPC_data() {
        QTest::addColumn<QString>("modo");
        QTest::addColumn<QString>("comando"); // clicked after the delete; empty: the window activated
        QTest::newRow("viewing") << ""
                                 << "";
        QTest::newRow("a cheque being typed") << "ID_Novo"
                                              << "";
        QTest::newRow("a movement being altered") << "ID_Alterar"
                                                  << "";
        QTest::newRow("the cheque printed") << ""
                                            << "ID_Imprimircheque";
        QTest::newRow("a report previewed") << ""
                                            << "ID_Extrato";
        QTest::newRow("the typed cheque saved") << "ID_Novo"
                                                << "ID_Gravar";
    }
    void contaExcluidaNoutroPC() {
        QFETCH(QString, modo);
        QFETCH(QString, comando);
        Registro r;
        if (!modo.isEmpty()) {
            if (modo == "ID_Alterar") r.escolhe(2);
            QVERIFY(r.clica(modo));
            r.t->TextoC(2)->DefineTexto(QStringLiteral("Votorantim"));
        }
        {
            auto outroPC = r.j.dados.abre();
            outroPC->executa("DELETE FROM BancosControle WHERE CodigoBanco = 1");
            outroPC->executa("DELETE FROM BancosContas WHERE CodigoBanco = 1");
        }
        const QString erros = r.j.dados.pasta() + QStringLiteral("Dados/Erros.txt");
        const bool haviaErros = QFile::exists(erros);
        if (!comando.isEmpty()) {
            r.escolhe(2);
            QVERIFY(r.clica(comando));
        }
        // Clicked again and again, as the user does while the box comes back.
        for (int i = 0; i < 3; ++i) {
            QEvent ativa(QEvent::ActivationChange);
            r.t->Ativando();
            QApplication::sendEvent(r.t.get(), &ativa);
            QCoreApplication::processEvents();
        }
        QCOMPARE(r.j.mensagens().size(), 1);
        QCOMPARE(r.j.falsos.mensagens.ultima().texto,
                 QStringLiteral("Esta conta foi excluída em outro computador.\rO controle desta conta será fechado."));
        QVERIFY(!r.t->isVisible());
        QVERIFY(r.t->ContaExcluida());
        QVERIFY(!comum::programa().Editando());
        QCOMPARE(QFile::exists(erros), haviaErros);
    }

    void gravacaoFalha_data() {
        QTest::addColumn<bool>("excluidoNoutroPC");
        QTest::addColumn<QString>("favorecido");
        QTest::addColumn<QString>("valor"); // typed
        QTest::newRow("favorecido além da coluna") << false << QString(51, QLatin1Char('x')) << "1";
        QTest::newRow("valor além do maior") << false << "Votorantim"
                                             << "99999999999999999999";
    }
    void gravacaoFalha() {
        QFETCH(bool, excluidoNoutroPC);
        QFETCH(QString, favorecido);
        QFETCH(QString, valor);
        Registro r;
        r.escolhe(2);
        QVERIFY(r.clica("ID_Alterar"));
        r.t->VrCheque()->setFocus();
        r.t->VrCheque()->selectAll();
        QTest::keyClicks(r.t->VrCheque(), valor);
        const Moeda digitado = r.t->VrCheque()->ValorMoeda();
        QVERIFY(!digitado.zero());
        r.t->TextoC(2)->DefineTexto(favorecido);
        if (excluidoNoutroPC) r.j.dados.abre()->executa("DELETE FROM BancosControle WHERE Codigo = 2");
        QVERIFY(r.clica("ID_Gravar"));
        QCOMPARE(r.j.mensagens().size(), 1);
        QCOMPARE(r.j.falsos.mensagens.ultima().titulo, QStringLiteral("Tratamento de Erros"));
        QVERIFY(r.editando());
        QCOMPARE(r.t->TextoC(2)->Texto(), favorecido);
        QCOMPARE(r.t->VrCheque()->ValorMoeda(), digitado);
        QCOMPARE(r.saldos().SaldoAtual, AtualInicial);
        QCOMPARE(r.saldos().SaldoBanco, BancoInicial);
        if (!excluidoNoutroPC) QCOMPARE(banco::LeMovimento(r.j.banco, 2)->Valor, Moeda::deCentavos(235040));
        QVERIFY(r.clica("ID_Cancelar"));
        QVERIFY(!r.editando());
    }

    // A new movement cancelled: nothing written, the row selected before shown again.
    void cancelaNovo() {
        Registro r;
        r.escolhe(4);
        QVERIFY(r.clica("ID_Novo"));
        r.tipo(3);
        r.t->VrCheque()->DefineValor(Moeda::deCentavos(100));
        QVERIFY(r.clica("ID_Cancelar"));
        QVERIFY(!r.editando());
        QCOMPARE(r.t->CodigoAtual, 4LL);
        QCOMPARE(r.t->TextoC(2)->Texto(), QStringLiteral("D'Ávila & Filhos"));
        QCOMPARE(r.movimentos(), 15);
        QCOMPARE(r.contador(), QStringLiteral("106"));
    }

    // The window as the user sees it in each kind, inserting and altering, with the group list open,
    // and after the save.
    void tela_data() {
        QTest::addColumn<int>("tipo");
        QTest::addColumn<qint64>("altera"); // 0 inserts
        const char* nomes[] = {"cheque", "debito", "deposito", "credito"};
        const qint64 exemplos[] = {2, 6, 8, 10};
        for (int t = 0; t < 4; ++t) {
            QTest::newRow(qPrintable(QStringLiteral("novo_%1").arg(QLatin1String(nomes[t])))) << t << 0LL;
            QTest::newRow(qPrintable(QStringLiteral("altera_%1").arg(QLatin1String(nomes[t])))) << t << exemplos[t];
        }
    }
    void tela() {
        QFETCH(int, tipo);
        QFETCH(qint64, altera);
        Registro r;
        if (altera) {
            r.escolhe(altera);
            QVERIFY(r.clica("ID_Alterar"));
        } else {
            QVERIFY(r.clica("ID_Novo"));
            if (tipo) r.tipo(tipo);
            r.t->VrCheque()->DefineValor(Moeda::deCentavos(4590));
        }
        QVERIFY(r.t->TipoOperacao(tipo)->isChecked());
        const QString nome = QString::fromLatin1(QTest::currentDataTag());
        r.t->grab().save(QStringLiteral("/tmp/A3_%1.png").arg(nome));
        comum::CaixaEntrada* setor = r.t->TextoC(4);
        setor->AbreLista();
        QVERIFY(setor->ListaAberta());
        auto* lista = setor->findChild<QListWidget*>();
        QVERIFY(lista && lista->count() > 0);
        lista->grab().save(QStringLiteral("/tmp/A3_%1_setores.png").arg(nome));
        setor->FechaLista();
        if (r.t->TextoC(2)->Texto().isEmpty()) r.t->TextoC(2)->DefineTexto(QStringLiteral("Conta Corrente"));
        QVERIFY(r.clica("ID_Gravar"));
        QCOMPARE(r.j.mensagens(), QStringList());
        QVERIFY(!r.editando());
        r.t->grab().save(QStringLiteral("/tmp/A3_%1_gravado.png").arg(nome));
    }
};

QTEST_MAIN(TstTransacaoRegistro)
#include "tst_transacao_registro.moc"
