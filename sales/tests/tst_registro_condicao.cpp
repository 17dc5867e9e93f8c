// The payment condition tab of the sales window: the stored plans shown, the handlers acting only
// while a document is edited, the two guards, the two messages with their tab and focus, the
// personal days cleaned on leaving, the factor, lines and surcharge written, the instalments
// rebuilt where the total alone would not, and the key rules of its number boxes.
#include "tst_vendform_janela.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/CondicaoVendaUi.h"
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <cmath>

using namespace teste;
using comum::Moeda;

namespace {

// Rate 3 %; plan 1: down payment, 30 and 60 days; plan 2: down payment and 30 days; plan 3: 30
// and 60 days with a gap between them.
void Formas(comum::BancoDados& b) {
    DadosPadrao(b);
    b.executa(QStringLiteral("UPDATE FormaPagamento SET TaxaJuro = '3', Entrada01 = -1, Dias11 = '30', "
                             "Dias12 = '60', Dias13 = '', Dias14 = '', Entrada02 = -1, Dias21 = '30', Dias22 = '', "
                             "Dias23 = '', Dias24 = '', Entrada03 = 0, Dias31 = '30', Dias32 = '', Dias33 = '60', "
                             "Dias34 = ''"));
}

// The record with its CalculoFatorK calls recorded and its instalment rebuilds counted (the
// rebuild itself is another tab's).
class RegistroCondicao : public RegistroGravado {
public:
    using RegistroGravado::RegistroGravado;
    QList<int> indices;
    int pagtos = 0;
    int CalculoFatorK(int Indice) override {
        indices << Indice;
        return vendas::RegistroVenda::CalculoFatorK(Indice);
    }
    void CalculoPagto() override { ++pagtos; }
};

struct Tela {
    JanelaVendas j{Formas};
    vendas::VendForm& v;
    RegistroCondicao* r = nullptr;

    // `ativa`: shown and active, so focus moves happen and can be read.
    explicit Tela(bool editando = true, bool ativa = false) : v(*j.janela) {
        auto registro = std::make_unique<RegistroCondicao>(v);
        r = registro.get();
        v.DefineRegistro(std::move(registro));
        if (ativa) {
            v.show();
            if (!QTest::qWaitForWindowActive(&v)) qWarning("window not active");
        }
        v.Pasta()->DefineAtual(1);
        if (editando) r->Edita(true);
    }
    vendas::CondicaoVendaUi& condicao() const { return r->condicao(); }
    QStringList parcelas() const {
        QStringList t;
        for (int i = 1; i <= 5; ++i)
            t << v.Parcela(i)->Texto();
        return t;
    }
    QList<bool> habilitadas() const {
        QList<bool> h;
        for (int i = 1; i <= 5; ++i)
            h << v.Parcela(i)->isEnabled();
        return h;
    }
    // Types into a box as the user does, its text selected first.
    void digita(comum::CaixaEntrada* c, const QString& teclas) const {
        c->editor()->selectAll();
        QTest::keyClicks(c->editor(), teclas);
    }
    bool focado(comum::CaixaEntrada* c) const { return QApplication::focusWidget() == c->editor(); }
};

} // namespace

class TstRegistroCondicao : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void formasGravadas();
    void soEmEdicao_data();
    void soEmEdicao();
    void guardas();
    void plano_data();
    void plano();
    void somaAoDigitarEAoSair();
    void campoEmBranco();
    void somaCemAoSair();
    void diasPessoais();
    void acrescimo_data();
    void acrescimo();
    void teclas_data();
    void teclas();
    void enterNaUltima();
};

void TstRegistroCondicao::formasGravadas() {
    Tela t(false);
    t.condicao().MostraFormas();
    QCOMPARE(t.v.Dias(11)->Texto(), QStringLiteral("30"));
    QCOMPARE(t.v.Dias(12)->Texto(), QStringLiteral("60"));
    QCOMPARE(t.v.Dias(21)->Texto(), QStringLiteral("30"));
    QCOMPARE(t.v.Dias(33)->Texto(), QStringLiteral("60"));
    QVERIFY(t.v.Entrada(1)->isChecked());
    QVERIFY(t.v.Entrada(2)->isChecked());
    QVERIFY(!t.v.Entrada(3)->isChecked());
    // Showing them is no change of the condition.
    QVERIFY(t.r->indices.isEmpty());
}

// What a display or a clean-up writes outside editing recomputes nothing; the same while editing
// calls CalculoFatorK with 0, or with the share's number.
void TstRegistroCondicao::soEmEdicao_data() {
    QTest::addColumn<QString>("acao");
    QTest::addColumn<bool>("editando");
    QTest::addColumn<QList<int>>("indices");
    for (const bool editando : {true, false}) {
        const char* modo = editando ? "editando" : "visualizando";
        const auto linha = [&](const char* acao, QList<int> indices) {
            QTest::addRow("%s, %s", acao, modo)
                << QString::fromLatin1(acao) << editando << (editando ? indices : QList<int>{});
        };
        linha("forma", {0});
        linha("entrada", {0});
        linha("taxa", {0});
        linha("dia", {0});
        linha("parcela", {2});
    }
}

void TstRegistroCondicao::soEmEdicao() {
    QFETCH(QString, acao);
    QFETCH(bool, editando);
    QFETCH(QList<int>, indices);
    Tela t(editando);
    // The options and the down-payment box are disabled while viewing: a click is a no-op there,
    // so their handler is reached by the signal itself.
    if (acao == QLatin1String("forma"))
        Q_EMIT t.v.FormaPagto(2)->clicked(true);
    else if (acao == QLatin1String("entrada"))
        Q_EMIT t.v.Entrada(4)->clicked(true);
    else if (acao == QLatin1String("taxa"))
        t.v.TaxaDoJuro()->DefineTexto(QStringLiteral("5"));
    else if (acao == QLatin1String("dia"))
        t.v.Dias(42)->DefineTexto(QStringLiteral("45"));
    else
        t.v.Parcela(2)->DefineTexto(QStringLiteral("40"));
    QCOMPARE(t.r->indices, indices);
}

void TstRegistroCondicao::guardas() {
    Tela t;
    Q_EMIT t.v.FormaPagto(1)->clicked(true);
    const QStringList antes = t.parcelas();
    t.r->indices.clear();

    // While CalculoFatorK writes the shares their change does nothing.
    t.v.CalculandoFator = true;
    t.v.Parcela(1)->DefineTexto(QStringLiteral("90"));
    QVERIFY(t.r->indices.isEmpty());
    t.v.CalculandoFator = false;
    t.v.Parcela(1)->DefineTexto(antes[0]);

    // While VerificaDias rewrites the days CalculoFatorK does nothing and reports nothing.
    t.r->indices.clear();
    t.v.VerificandoDias = true;
    t.v.Parcela(2)->DefineTexto(QStringLiteral("99"));
    QCOMPARE(t.r->indices, QList<int>{2});
    QCOMPARE(t.v.Parcela(3)->Texto(), antes[2]);
    QVERIFY(t.j.mensagens().isEmpty());
    t.v.VerificandoDias = false;
}

void TstRegistroCondicao::plano_data() {
    QTest::addColumn<int>("plano");
    QTest::addColumn<QStringList>("parcelas");
    QTest::addColumn<QList<bool>>("habilitadas");
    QTest::addColumn<QStringList>("linhas");

    QTest::newRow("entrada, 30 e 60: terços")
        << 1 << QStringList{"33,3333", "33,3333", "33,3333", "", ""} << QList<bool>{true, true, true, false, false}
        << QStringList{"No Pedido", "30 dias", "60 dias"};
    QTest::newRow("entrada e 30: metades")
        << 2 << QStringList{"50", "50", "", "", ""} << QList<bool>{true, true, false, false, false}
        << QStringList{"No Pedido", "30 dias"};
    QTest::newRow("30, falha, 60") << 3 << QStringList{"", "50", "", "50", ""}
                                   << QList<bool>{false, true, false, true, false} << QStringList{"30 dias", "60 dias"};
    QTest::newRow("pessoal vazio: n = 0, sem linhas") << 4 << QStringList{"", "", "", "", ""}
                                                     << QList<bool>{false, false, false, false, false}
                                                     << QStringList{};
}

void TstRegistroCondicao::plano() {
    QFETCH(int, plano);
    QFETCH(QStringList, parcelas);
    QFETCH(QList<bool>, habilitadas);
    QFETCH(QStringList, linhas);
    Tela t(false);
    t.r->Parcelas = {{QStringLiteral("antes"), 1.0}};
    t.v.Acrescimo()->DefineValor(Moeda::deInteiro(7));
    t.v.Parcela(5)->DefineTexto(QStringLiteral("12"));
    t.r->Edita(true);
    t.v.FormaPagto(plano)->click();
    QCOMPARE(t.r->indices, QList<int>{0});
    QCOMPARE(t.parcelas(), parcelas);
    QCOMPARE(t.habilitadas(), habilitadas);
    QStringList descricoes;
    for (const vendas::ParcelaCondicao& p : t.r->Parcelas)
        descricoes << p.Descricao;
    QCOMPARE(descricoes, linhas);
    // The save reads the shares whole, not as the boxes show them.
    const vendas::CondicaoPagamento c = t.condicao().Condicao();
    double soma = 0;
    for (double p : c.Percentuais)
        soma += p;
    QCOMPARE(soma, plano == 4 ? 0.0 : 100.0);
    if (plano == 4) {
        // No payment: K is 1 but neither the surcharge nor the schedule follows.
        QCOMPARE(t.r->FatorK, 1.0);
        QCOMPARE(t.v.Acrescimo()->ValorMoeda(), Moeda::deInteiro(7));
    }
    QVERIFY(t.j.mensagens().isEmpty());
}

// Plan 3 has a gap: typing 70 in Parcela(4) completes nothing and the sum is 120.
void TstRegistroCondicao::somaAoDigitarEAoSair() {
    Tela t(true, true);
    t.v.FormaPagto(3)->click();
    comum::CaixaEntrada* quarta = t.v.Parcela(4);
    quarta->editor()->setFocus();
    t.digita(quarta, QStringLiteral("70"));
    QCOMPARE(t.parcelas(), (QStringList{"", "50", "", "70", ""}));
    QCOMPARE(t.j.mensagens(), QStringList{"Soma superior a 100%"});
    QCOMPARE(t.j.falsos.mensagens.ultima().titulo, QStringLiteral("Erro no valor digitado"));
    QCOMPARE(t.j.falsos.mensagens.ultima().icone(), int(comum::vb::Exclamation));
    QVERIFY(t.focado(quarta));
    QCOMPARE(quarta->editor()->selectedText(), QStringLiteral("70"));

    // Leaving for another tab brings the condition's tab back with the message and the focus.
    t.v.Pasta()->DefineAtual(2);
    QTRY_COMPARE(t.j.mensagens(), (QStringList{"Soma superior a 100%", "Soma superior a 100%"}));
    QCOMPARE(t.v.Pasta()->Atual(), 1);
    QVERIFY(t.v.Pasta()->currentWidget()->isAncestorOf(quarta));
    QVERIFY(t.focado(quarta));
}

// Down payment and two instalments in thirds: 0 typed in the down payment makes the two 50 each
// in silence; leaving it says the field is blank and goes back to it.
void TstRegistroCondicao::campoEmBranco() {
    Tela t(true, true);
    t.v.FormaPagto(1)->click();
    comum::CaixaEntrada* primeira = t.v.Parcela(1);
    primeira->editor()->setFocus();
    t.digita(primeira, QStringLiteral("0"));
    QCOMPARE(t.parcelas(), (QStringList{"0", "50", "50", "", ""}));
    QVERIFY(t.j.mensagens().isEmpty());
    QTest::keyClick(primeira->editor(), Qt::Key_Tab);
    QTRY_COMPARE(t.j.mensagens(), QStringList{"Tem que digitar valor no campo"});
    QCOMPARE(t.j.falsos.mensagens.ultima().titulo, QStringLiteral("Campo em branco"));
    QCOMPARE(t.j.falsos.mensagens.ultima().icone(), int(comum::vb::Exclamation));
    QVERIFY(t.focado(primeira));
    QCOMPARE(t.parcelas(), (QStringList{"0", "50", "50", "", ""}));
}

// Thirds left untouched: leaving each share changes none and says nothing.
void TstRegistroCondicao::somaCemAoSair() {
    Tela t(true, true);
    t.v.FormaPagto(1)->click();
    const QStringList antes = t.parcelas();
    for (int i = 1; i <= 3; ++i) {
        t.v.Parcela(i)->editor()->setFocus();
        QTest::keyClick(t.v.Parcela(i)->editor(), Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    QCOMPARE(t.parcelas(), antes);
    QVERIFY(t.j.mensagens().isEmpty());
}

void TstRegistroCondicao::diasPessoais() {
    Tela t(true, true);
    t.v.FormaPagto(4)->click();
    const QStringList dias{"60", "30", "60", "0"};
    for (int i = 0; i < 4; ++i)
        t.v.Dias(41 + i)->DefineTexto(dias[i]);
    t.v.Dias(44)->editor()->setFocus();
    QTest::keyClick(t.v.Dias(44)->editor(), Qt::Key_Tab);
    QStringList agora;
    for (int i = 41; i <= 44; ++i)
        agora << t.v.Dias(i)->Texto();
    QCOMPARE(agora, (QStringList{"30", "60", "", ""}));
    QCOMPARE(t.parcelas(), (QStringList{"", "50", "50", "", ""}));
    QStringList descricoes;
    for (const vendas::ParcelaCondicao& p : t.r->Parcelas)
        descricoes << p.Descricao;
    QCOMPARE(descricoes, (QStringList{"30 dias", "60 dias"}));

    // Passing through a day box that needs no cleaning keeps the shares the user typed.
    t.v.Parcela(2)->editor()->setFocus();
    t.digita(t.v.Parcela(2), QStringLiteral("40"));
    QCOMPARE(t.parcelas(), (QStringList{"", "40", "60", "", ""}));
    t.v.Dias(41)->editor()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(t.v.Dias(41)->editor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(t.parcelas(), (QStringList{"", "40", "60", "", ""}));
    QVERIFY(t.j.mensagens().isEmpty());

    // Another plan in use, the personal days as a display leaves them ("0"): leaving one blanks
    // them and keeps the shares of the plan in use.
    t.v.FormaPagto(2)->click();
    t.v.Parcela(1)->editor()->setFocus();
    t.digita(t.v.Parcela(1), QStringLiteral("40"));
    QCOMPARE(t.parcelas(), (QStringList{"40", "60", "", "", ""}));
    t.v.VerificandoDias = true; // written as the display writes them, raising nothing
    for (int i = 41; i <= 44; ++i)
        t.v.Dias(i)->DefineTexto(QStringLiteral("0"));
    t.v.VerificandoDias = false;
    t.v.Dias(43)->editor()->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(t.v.Dias(43)->editor(), Qt::Key_Tab);
    QCoreApplication::processEvents();
    QCOMPARE(t.v.Dias(41)->Texto(), QString());
    QCOMPARE(t.parcelas(), (QStringList{"40", "60", "", "", ""}));
}

// Plan 2 (50 % now, 50 % at 30 days), the items summing 1.000,00 unless a row says otherwise.
void TstRegistroCondicao::acrescimo_data() {
    QTest::addColumn<QString>("taxa");
    QTest::addColumn<qlonglong>("itens"); // cents
    QTest::addColumn<qlonglong>("antes"); // the surcharge before, cents
    QTest::addColumn<int>("indice");
    QTest::addColumn<qlonglong>("depois"); // cents
    QTest::addColumn<double>("fatorK");    // NaN: left as it was
    QTest::addColumn<int>("pagtos");       // rebuilds asked, here or through the total

    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("3% sobre 1.000,00: 14,78") << "3" << 100000LL << 0LL << 0 << 1478LL << 1.0148 << 1;
    QTest::newRow("taxa zero: acréscimo zerado e parcelas refeitas")
        << "0" << 100000LL << 1478LL << 0 << 0LL << 1.0 << 1;
    QTest::newRow("taxa zero, acréscimo já zero: parcelas refeitas") << "0" << 100000LL << 0LL << 0 << 0LL << 1.0 << 1;
    QTest::newRow("acréscimo que não muda: parcelas refeitas mesmo assim")
        << "3" << 0LL << 0LL << 0 << 0LL << 1.0148 << 1;
    QTest::newRow("início da alteração não refaz") << "0" << 100000LL << 0LL << -1 << 0LL << 1.0 << 0;
    QTest::newRow("início da alteração com acréscimo novo: refaz pelo total")
        << "3" << 100000LL << 0LL << -1 << 1478LL << 1.0148 << 1;
    QTest::newRow("taxa de -100%: nada muda") << "-100" << 100000LL << 1478LL << 0 << 1478LL << nan << 0;
}

void TstRegistroCondicao::acrescimo() {
    QFETCH(QString, taxa);
    QFETCH(qlonglong, itens);
    QFETCH(qlonglong, antes);
    QFETCH(int, indice);
    QFETCH(qlonglong, depois);
    QFETCH(double, fatorK);
    QFETCH(int, pagtos);
    // The screen as a stored document leaves it, then the edit begins.
    Tela t(false);
    t.v.TaxaDoJuro()->DefineTexto(taxa);
    t.v.Custo(2)->DefineValor(Moeda::deCentavos(itens));
    t.v.Acrescimo()->DefineValor(Moeda::deCentavos(antes));
    t.v.FormaPagto(2)->setChecked(true);
    t.v.Parcela(1)->DefineTexto(QStringLiteral("50"));
    t.v.Parcela(2)->DefineTexto(QStringLiteral("50"));
    t.r->FatorK = 7;
    t.r->Parcelas = {{QStringLiteral("antes"), 1.0}};
    t.r->Edita(false);
    t.r->pagtos = 0;

    QCOMPARE(t.r->CalculoFatorK(indice), 0);
    QCOMPARE(t.v.Acrescimo()->ValorMoeda(), Moeda::deCentavos(depois));
    if (std::isnan(fatorK)) {
        QCOMPARE(t.r->FatorK, 7.0);
        QCOMPARE(t.r->Parcelas.size(), 1);
    } else {
        QVERIFY2(std::fabs(t.r->FatorK - fatorK) < 5e-5, qPrintable(QString::number(t.r->FatorK)));
        QCOMPARE(t.r->Parcelas.size(), 2);
    }
    QCOMPARE(t.r->pagtos, pagtos);
}

void TstRegistroCondicao::teclas_data() {
    QTest::addColumn<QString>("campo");
    QTest::addColumn<int>("plano");
    QTest::addColumn<QString>("teclas");
    QTest::addColumn<QString>("texto");
    QTest::newRow("parcela: ponto vira vírgula") << "Parcela1" << 2 << "12.5"
                                                 << "12,5";
    QTest::newRow("parcela: segunda vírgula recusada") << "Parcela1" << 2 << "1,2,3"
                                                       << "1,23";
    QTest::newRow("parcela: letras e sinal recusados") << "Parcela1" << 2 << "a-1b"
                                                       << "1";
    QTest::newRow("dia pessoal: só dígitos") << "Dias41" << 4 << "3x0"
                                             << "30";
    QTest::newRow("dia pessoal fora do plano pessoal: nada") << "Dias41" << 1 << "30"
                                                             << "";
    QTest::newRow("taxa: sinal na frente e vírgula") << "TaxaDoJuro" << 1 << "-2.5"
                                                     << "-2,5";
    QTest::newRow("taxa: sinal no meio recusado") << "TaxaDoJuro" << 1 << "2-5"
                                                  << "25";
    QTest::newRow("taxa: segunda vírgula recusada") << "TaxaDoJuro" << 1 << "2,,5"
                                                    << "2,5";
    QTest::newRow("taxa: até seis caracteres") << "TaxaDoJuro" << 1 << "1234567"
                                               << "123456";
}

void TstRegistroCondicao::teclas() {
    QFETCH(QString, campo);
    QFETCH(int, plano);
    QFETCH(QString, teclas);
    QFETCH(QString, texto);
    Tela t;
    t.v.FormaPagto(plano)->click();
    auto* caixa = t.v.findChild<comum::CaixaEntrada*>(campo);
    QVERIFY(caixa);
    caixa->DefineTexto(QString());
    QTest::keyClicks(caixa->editor(), teclas);
    QCOMPARE(caixa->Texto(), texto);
}

void TstRegistroCondicao::enterNaUltima() {
    Tela t(true, true);
    t.v.FormaPagto(4)->click();
    for (int i = 41; i <= 44; ++i)
        t.v.Dias(i)->DefineTexto(QString::number((i - 40) * 30));
    comum::CaixaEntrada* ultima = t.v.Parcela(5);
    QVERIFY(ultima->isEnabled());
    ultima->editor()->setFocus();
    QTest::keyClick(ultima->editor(), Qt::Key_Return);
    QCOMPARE(t.v.Pasta()->Atual(), 2);
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(t.v.BotaoProd(0)));
}

QTEST_MAIN(TstRegistroCondicao)
#include "tst_registro_condicao.moc"
