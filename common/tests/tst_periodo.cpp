// The period picker: its arithmetic over the worked calendar cases, and the dialog's handling of
// its own writes, the typed dates, the checks at OK and the company's preferences.
#include "core/Cursor.h"
#include "core/Periodo.h"
#include "core/Programa.h"
#include "core/Sons.h"
#include "testing/Falsos.h"
#include "testing/Fixture.h"
#include "ui/CampoData.h"
#include "ui/DataPeriodo.h"
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

using namespace comum;

namespace {

// Reads a day-month-year text with two-digit day and month. A mistyped text would give a null
// QDate, which as a reference makes CalculaPeriodo return nothing, so calcula would stop at its
// has_value check.
QDate D(const char* texto) {
    return QDate::fromString(QString::fromLatin1(texto), QStringLiteral("dd-MM-yyyy"));
}

// A data folder whose company record holds the given preferences, opened as the program's
// company recordset, and the click sound's file so the sounds can be counted.
struct Empresa {
    // Declared first so that the fakes are built before the data folder and destroyed after it;
    // abreNaSemanaDeHoje relies on the fake clock's day being in force when the dialog loads.
    teste::InstalaFalsos falsos;
    teste::PastaDadosTeste dados;
    BancoDados* banco = nullptr;

    Empresa(int inicioSemana, bool retroativo) {
        banco = &dados.usaNoPrograma();
        banco->executa("UPDATE DadosEmpresa SET InicioSemana = ?, Retroativo = ?", {inicioSemana, retroativo});
        abreEmpresa();
        QFile som(dados.pasta() + "Sons/" + ArquivoDoSom(7));
        som.open(QIODevice::WriteOnly);
        programa().FoiConfirmado = false;
    }
    ~Empresa() {
        // The dialog goes first, then the recordset, while the members they were built on still
        // exist: a destructor's body runs before falsos and dados are destroyed. The next test
        // then loads its own dialog.
        DataPeriodo::descarta();
        programa().empresa.reset();
        programa().FoiConfirmado = false;
    }
    void abreEmpresa() {
        programa().empresa = std::make_unique<Cursor>(Cursor::Tabela(*banco, "DadosEmpresa"));
        programa().empresa->MoveFirst();
    }
    // A new run of the program: the record opened again and the dialog loaded again.
    void novaExecucao() {
        // instancia() keeps returning the same dialog in its last state, as
        // cancelaGuardaEstadoSemGravar shows, so it has to be discarded before the record is read
        // again. A Tela made earlier refers to the old dialog and must be out of use by now.
        DataPeriodo::descarta();
        abreEmpresa();
    }
    // Queries the table itself rather than the open recordset, so the result is what was really
    // stored: first the week's first day, then the type as an integer.
    QVariantList preferencias() const {
        auto q = banco->consulta("SELECT InicioSemana, Retroativo FROM DadosEmpresa");
        q.next();
        return {q.value(0).toInt(), q.value(1).toInt()};
    }
};

// The dialog as the user sees it, through its controls' names.
struct Tela {
    DataPeriodo& d = DataPeriodo::instancia();
    Tela() { d.show(); }
    // The number is the value of the period's enumerator, so opcao(Mensal) finds the button of
    // that period. findChild gives null when no child has the name, so renaming a control in the
    // dialog breaks these lookups.
    QRadioButton* opcao(int i) const { return d.findChild<QRadioButton*>(QStringLiteral("Opcao%1").arg(i)); }
    // 0 is the retroactive type and 1 the complete one.
    QRadioButton* tipo(int i) const { return d.findChild<QRadioButton*>(QStringLiteral("OpcaoRetrocede%1").arg(i)); }
    CampoData* data(int i) const { return d.findChild<CampoData*>(QStringLiteral("Datas%1").arg(i)); }
    // 0 cancels, 1 is OK, and 2 widens or narrows the dialog.
    QPushButton* botao(int i) const { return d.findChild<QPushButton*>(QStringLiteral("Botao%1").arg(i)); }
    QComboBox* semana() const { return d.findChild<QComboBox*>(QStringLiteral("InicioSemana")); }
    QString flamula() const { return d.findChild<QGroupBox*>(QStringLiteral("Flamula"))->title(); }
    QStringList datas() const { return {data(0)->editor()->text(), data(1)->editor()->text()}; }
    int escolhida() const {
        for (int i = 0; i < 6; ++i)
            if (opcao(i)->isChecked()) return i;
        return -1;
    }
    // A free period with the given dates typed in, the way a user puts in a reference date.
    void livre(const QString& inicio, const QString& fim) {
        // The free period is chosen first because it has no calculation: the two texts then stay
        // as typed, wrong ones included, where another period would recompute from the first of
        // them.
        opcao(PeriodoLivre)->click();
        data(0)->DefineTexto(inicio);
        data(1)->DefineTexto(fim);
    }
};

} // namespace

class TstPeriodo : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void calcula_data();
    void calcula();
    void semLinhaLivreOuDataInvalida();

    void abreNaSemanaDeHoje_data();
    void abreNaSemanaDeHoje();
    void referenciaEhOCampoInicial();
    void trocaDeTipoRecalculaDoCampoInicial();
    void primeiroDiaRecalcula();
    void periodoLivreNaoRecalcula();
    void dataDigitadaViraPeriodoLivre();
    void confirma_data();
    void confirma();
    void datasDigitadas();
    void confirmaGravaPreferencias();
    void cancelaGuardaEstadoSemGravar();
    void opcoesAlternaLargura();
    void enterAvancaOuPressiona();
    void mostraEsperaAteEsconder();
};

// Each row gives the period, its type, the week's first day, the reference date and the two
// expected ends. A complete period is the calendar one that contains the reference; a retroactive
// one ends on the reference.
void TstPeriodo::calcula_data() {
    QTest::addColumn<int>("opcao");
    QTest::addColumn<bool>("retroativo");
    QTest::addColumn<int>("inicioSemana");
    QTest::addColumn<QDate>("referencia");
    QTest::addColumn<QDate>("inicio");
    QTest::addColumn<QDate>("fim");

    QTest::newRow("diario completo") << int(Diario) << false << 1 << D("17-11-2009") << D("17-11-2009")
                                     << D("17-11-2009");
    QTest::newRow("diario retroativo") << int(Diario) << true << 1 << D("17-11-2009") << D("17-11-2009")
                                       << D("17-11-2009");
    // Days are numbered from 1 for Sunday to 7 for Saturday. 2 September 2009 is a Wednesday, so
    // the week starts on 30, 31 or 29 August as the first day is Sunday, Monday or Saturday.
    QTest::newRow("semana de quarta, domingo primeiro")
        << int(Semanal) << false << 1 << D("02-09-2009") << D("30-08-2009") << D("05-09-2009");
    QTest::newRow("semana de quarta, segunda primeiro")
        << int(Semanal) << false << 2 << D("02-09-2009") << D("31-08-2009") << D("06-09-2009");
    QTest::newRow("semana de quarta, sabado primeiro")
        << int(Semanal) << false << 7 << D("02-09-2009") << D("29-08-2009") << D("04-09-2009");
    QTest::newRow("semana no primeiro dia comeca nele")
        << int(Semanal) << false << 2 << D("31-08-2009") << D("31-08-2009") << D("06-09-2009");
    QTest::newRow("semana no ultimo dia termina nele")
        << int(Semanal) << false << 2 << D("06-09-2009") << D("31-08-2009") << D("06-09-2009");
    // A retroactive week is seven days counting the reference: 3 January less 6 days is 28
    // December of the year before.
    QTest::newRow("semana retroativa atravessa o ano")
        << int(Semanal) << true << 1 << D("03-01-2009") << D("28-12-2008") << D("03-01-2009");
    // The month splits after the 15th: that day still closes the first half, and the 16th opens
    // the second, which runs to the month's last day, 29 February in 2008 and 28 in 2009.
    QTest::newRow("quinzena dia 15") << int(Quinzenal) << false << 1 << D("15-02-2008") << D("01-02-2008")
                                     << D("15-02-2008");
    QTest::newRow("quinzena dia 16 bissexto")
        << int(Quinzenal) << false << 1 << D("16-02-2008") << D("16-02-2008") << D("29-02-2008");
    QTest::newRow("quinzena dia 16") << int(Quinzenal) << false << 1 << D("16-02-2009") << D("16-02-2009")
                                     << D("28-02-2009");
    // Fifteen days counting the reference: 10 March less 14 days is 24 February, in a February of
    // 28 days.
    QTest::newRow("quinzena retroativa") << int(Quinzenal) << true << 1 << D("10-03-2009") << D("24-02-2009")
                                         << D("10-03-2009");
    QTest::newRow("mes de dezembro") << int(Mensal) << false << 1 << D("24-12-2009") << D("01-12-2009")
                                     << D("31-12-2009");
    QTest::newRow("mes retroativo") << int(Mensal) << true << 1 << D("20-04-2009") << D("20-03-2009")
                                    << D("20-04-2009");
    // A day that the earlier month lacks runs over into the following one instead of stopping at
    // the month's end. 31 February 2009 is three days past the 28th, so 3 March; in 2008 it is two
    // days past the 29th, so 2 March. QDate::addMonths would stop at the end of February, so it
    // can't stand in for this rule.
    QTest::newRow("mes retroativo de 31 de marco")
        << int(Mensal) << true << 1 << D("31-03-2009") << D("03-03-2009") << D("31-03-2009");
    QTest::newRow("mes retroativo de 31 de marco bissexto")
        << int(Mensal) << true << 1 << D("31-03-2008") << D("02-03-2008") << D("31-03-2008");
    QTest::newRow("mes retroativo de janeiro")
        << int(Mensal) << true << 1 << D("31-01-2009") << D("31-12-2008") << D("31-01-2009");
    QTest::newRow("mes retroativo de 31 de maio")
        << int(Mensal) << true << 1 << D("31-05-2009") << D("01-05-2009") << D("31-05-2009");
    QTest::newRow("semestre de 30 de junho")
        << int(Semestral) << false << 1 << D("30-06-2009") << D("01-01-2009") << D("30-06-2009");
    QTest::newRow("semestre de 1 de julho")
        << int(Semestral) << false << 1 << D("01-07-2009") << D("01-07-2009") << D("31-12-2009");
    // Six months back from 31 August is 31 February, which runs over to 3 March as in the monthly
    // rows.
    QTest::newRow("semestre retroativo de 31 de agosto")
        << int(Semestral) << true << 1 << D("31-08-2009") << D("03-03-2009") << D("31-08-2009");
    QTest::newRow("semestre retroativo atravessa o ano")
        << int(Semestral) << true << 1 << D("15-03-2009") << D("15-09-2008") << D("15-03-2009");
}

void TstPeriodo::calcula() {
    QFETCH(int, opcao);
    QFETCH(bool, retroativo);
    QFETCH(int, inicioSemana);
    QFETCH(QDate, referencia);
    QFETCH(QDate, inicio);
    QFETCH(QDate, fim);
    const auto p = CalculaPeriodo(opcao, retroativo, inicioSemana, referencia);
    // The result is optional. QVERIFY returns from the slot on failure, so the comparisons below
    // never read an empty one.
    QVERIFY(p.has_value());
    QCOMPARE(p->inicio, inicio);
    QCOMPARE(p->fim, fim);
}

void TstPeriodo::semLinhaLivreOuDataInvalida() {
    // The free period has no range in either type, and a null reference date gives none either;
    // the negation tests the optional for being empty.
    QVERIFY(!CalculaPeriodo(PeriodoLivre, false, 1, D("20-04-2009")));
    QVERIFY(!CalculaPeriodo(PeriodoLivre, true, 1, D("20-04-2009")));
    QVERIFY(!CalculaPeriodo(Mensal, false, 1, QDate()));
}

void TstPeriodo::abreNaSemanaDeHoje_data() {
    QTest::addColumn<int>("inicioSemana");
    QTest::addColumn<bool>("retroativo");
    QTest::addColumn<QStringList>("datas");
    QTest::addColumn<QString>("flamula");
    // The fake clock's today is Monday 31 August 2009.
    QTest::newRow("completo, domingo") << 1 << false << QStringList{"30-08-2009", "05-09-2009"}
                                       << " Escolha Período (completo) ";
    QTest::newRow("completo, segunda") << 2 << false << QStringList{"31-08-2009", "06-09-2009"}
                                       << " Escolha Período (completo) ";
    // Computed once: a second recalculation would walk back to 19-08-2009.
    QTest::newRow("retroativo") << 1 << true << QStringList{"25-08-2009", "31-08-2009"}
                                << " Escolha Período (retroativo) ";
    QTest::newRow("fora da faixa vale domingo")
        << 9 << false << QStringList{"30-08-2009", "05-09-2009"} << " Escolha Período (completo) ";
}

void TstPeriodo::abreNaSemanaDeHoje() {
    QFETCH(int, inicioSemana);
    QFETCH(bool, retroativo);
    QFETCH(QStringList, datas);
    QFETCH(QString, flamula);
    // Building Tela loads the dialog from the record and the clock that Empresa set up, so the
    // order of these two lines matters here and in the tests below.
    Empresa e(inicioSemana, retroativo);
    Tela t;
    QCOMPARE(t.datas(), datas);
    QCOMPARE(t.escolhida(), int(Semanal));
    QCOMPARE(t.flamula(), flamula);
    QCOMPARE(t.tipo(0)->isChecked(), retroativo);
    QCOMPARE(t.tipo(1)->isChecked(), !retroativo);
    QCOMPARE(t.semana()->currentData().toInt(), inicioSemana <= 7 ? inicioSemana : 1);
    QCOMPARE(t.d.windowTitle(), QString("Período do Relatório"));
    QCOMPARE(e.falsos.sons.tocados.size(), 0);
}

void TstPeriodo::referenciaEhOCampoInicial() {
    Empresa e(1, true);
    Tela t;
    // Each choice starts from what the first box holds at that moment. 20-04 gives the retroactive
    // month from 20-03, and the week then ends on that 20-03, starting on 14-03; taken from the
    // end box it would have been 14-04 to 20-04.
    t.livre("20-04-2009", "20-04-2009");
    t.opcao(Mensal)->click();
    QCOMPARE(t.datas(), (QStringList{"20-03-2009", "20-04-2009"}));
    t.opcao(Semanal)->click();
    QCOMPARE(t.datas(), (QStringList{"14-03-2009", "20-03-2009"}));
}

void TstPeriodo::trocaDeTipoRecalculaDoCampoInicial() {
    Empresa e(1, false);
    Tela t;
    // Switching back is not an undo, because the calculation moves the start box: April complete
    // starts on 01-04, the retroactive month from there starts on 01-03, and the complete month of
    // 01-03 is March.
    t.livre("20-04-2009", "20-04-2009");
    t.opcao(Mensal)->click();
    QCOMPARE(t.datas(), (QStringList{"01-04-2009", "30-04-2009"}));
    t.tipo(0)->click();
    QCOMPARE(t.datas(), (QStringList{"01-03-2009", "01-04-2009"}));
    QCOMPARE(t.flamula(), QString(" Escolha Período (retroativo) "));
    t.tipo(1)->click();
    QCOMPARE(t.datas(), (QStringList{"01-03-2009", "31-03-2009"}));
    QCOMPARE(t.flamula(), QString(" Escolha Período (completo) "));
}

void TstPeriodo::primeiroDiaRecalcula() {
    Empresa e(1, false);
    Tela t;
    t.livre("02-09-2009", "02-09-2009");
    t.opcao(Semanal)->click();
    QCOMPARE(t.datas(), (QStringList{"30-08-2009", "05-09-2009"}));
    // The list starts at index 0, so index 6 is day 7. The start box now holds Sunday 30 August,
    // and the week beginning on a Saturday that contains it starts on 29 August.
    t.semana()->setCurrentIndex(6); // Sábado
    QCOMPARE(t.datas(), (QStringList{"29-08-2009", "04-09-2009"}));
    QCOMPARE(t.escolhida(), int(Semanal));
}

void TstPeriodo::periodoLivreNaoRecalcula() {
    Empresa e(1, false);
    Tela t;
    t.livre("03-02-2009", "17-05-2009");
    t.tipo(0)->click();
    t.semana()->setCurrentIndex(3);
    t.tipo(1)->click();
    QCOMPARE(t.datas(), (QStringList{"03-02-2009", "17-05-2009"}));
    QCOMPARE(t.escolhida(), int(PeriodoLivre));
}

void TstPeriodo::dataDigitadaViraPeriodoLivre() {
    Empresa e(1, false);
    Tela t;
    // Today is 31 August, so this gives that whole month. The 10-08 put in next is the reference
    // of a recalculation, and the box is written back as 01-08.
    t.opcao(Mensal)->click();
    // The first change after a new choice is recomputed for that choice...
    t.data(0)->DefineTexto("10-08-2009");
    QCOMPARE(t.datas(), (QStringList{"01-08-2009", "31-08-2009"}));
    QCOMPARE(t.escolhida(), int(Mensal));
    // ...the next one is a typed date: the period becomes free and keeps it.
    t.data(1)->DefineTexto("20-08-2009");
    QCOMPARE(t.escolhida(), int(PeriodoLivre));
    QCOMPARE(t.datas(), (QStringList{"01-08-2009", "20-08-2009"}));
    // Keystroke by keystroke, a half-typed date is left alone.
    t.data(0)->SelecionaTudo();
    QTest::keyClicks(t.data(0)->editor(), "05-08-2009");
    QCOMPARE(t.datas(), (QStringList{"05-08-2009", "20-08-2009"}));
    QCOMPARE(t.escolhida(), int(PeriodoLivre));
}

// An empty mensagem marks a row that OK accepts. entregues is what programa() holds afterwards, on
// a refusal too: a date that can be read is rewritten as dd-MM-yyyy, and one that cannot is handed
// over as typed.
void TstPeriodo::confirma_data() {
    QTest::addColumn<QString>("inicio");
    QTest::addColumn<QString>("fim");
    QTest::addColumn<QString>("mensagem");
    QTest::addColumn<QString>("campoComFoco");
    QTest::addColumn<QStringList>("entregues");
    QTest::newRow("um dia so") << "31-08-2009"
                               << "31-08-2009"
                               << ""
                               << "" << QStringList{"31-08-2009", "31-08-2009"};
    QTest::newRow("reescreve na forma do periodo") << "1/9/2009"
                                                   << "5-9-09"
                                                   << ""
                                                   << "" << QStringList{"01-09-2009", "05-09-2009"};
    QTest::newRow("digitos com ano de quatro e de dois") << "01012009"
                                                         << "310709"
                                                         << ""
                                                         << "" << QStringList{"01-01-2009", "31-07-2009"};
    // 2009 has no 29 February, so the start stays as typed, while the end is still rewritten from
    // 310709 to 31-07-2009: a wrong start does not keep the other box from being put in form.
    QTest::newRow("29 de fevereiro de ano comum") << "29022009"
                                                  << "310709"
                                                  << "A data inicial não é correta"
                                                  << "Datas0" << QStringList{"29022009", "31-07-2009"};
    QTest::newRow("separador a mais") << "01--01-2009"
                                      << "31-07-2009"
                                      << "A data inicial não é correta"
                                      << "Datas0" << QStringList{"01--01-2009", "31-07-2009"};
    QTest::newRow("inicial invalida") << "31-02-2009"
                                      << "05-09-2009"
                                      << "A data inicial não é correta"
                                      << "Datas0" << QStringList{"31-02-2009", "05-09-2009"};
    QTest::newRow("so a primeira falha") << "abc"
                                         << ""
                                         << "A data inicial não é correta"
                                         << "Datas0" << QStringList{"abc", ""};
    QTest::newRow("final vazia") << "01-09-2009"
                                 << ""
                                 << "A data final não é correta"
                                 << "Datas1" << QStringList{"01-09-2009", ""};
    QTest::newRow("final antes da inicial") << "05-09-2009"
                                            << "04-09-2009"
                                            << "A data final deve ser igual ou posterior à data inicial"
                                            << "Datas1" << QStringList{"05-09-2009", "04-09-2009"};
}

void TstPeriodo::confirma() {
    QFETCH(QString, inicio);
    QFETCH(QString, fim);
    QFETCH(QString, mensagem);
    QFETCH(QString, campoComFoco);
    QFETCH(QStringList, entregues);
    Empresa e(1, false);
    Tela t;
    t.livre(inicio, fim);
    t.botao(1)->click();
    // Checked ahead of the branches because the dates are delivered in both cases; FoiConfirmado
    // is what tells a caller whether to use them.
    QCOMPARE((QStringList{programa().PeriodoInicial, programa().PeriodoFinal}), entregues);
    if (mensagem.isEmpty()) {
        QVERIFY(e.falsos.mensagens.mostradas.isEmpty());
        QVERIFY(programa().FoiConfirmado);
        QVERIFY(!t.d.isVisible());
    } else {
        QCOMPARE(e.falsos.mensagens.textos(), QStringList{mensagem});
        QCOMPARE(e.falsos.mensagens.ultima().titulo, QString("Data Incorreta"));
        QCOMPARE(e.falsos.mensagens.ultima().estilo, int(vb::OKOnly | vb::Information));
        QVERIFY(!programa().FoiConfirmado);
        QVERIFY(t.d.isVisible());
        // The focus is on the editor inside the date box, so the box's own name is found on its
        // parent.
        QCOMPARE(t.d.focusWidget()->parentWidget()->objectName(), campoComFoco);
        QCOMPARE(e.preferencias(), (QVariantList{1, 0}));
    }
}

void TstPeriodo::confirmaGravaPreferencias() {
    Empresa e(1, false);
    {
        Tela t;
        t.tipo(0)->click();
        t.semana()->setCurrentIndex(6);
        t.botao(1)->click();
        QVERIFY(programa().FoiConfirmado);
        // Index 6 is stored as day 7, and the retroactive type as -1, not 1.
        QCOMPARE(e.preferencias(), (QVariantList{7, -1}));
    }
    // The next run opens with the stored preferences.
    e.novaExecucao();
    Tela t;
    QVERIFY(t.tipo(0)->isChecked());
    QCOMPARE(t.semana()->currentText(), QString("Sábado"));
    QCOMPARE(t.datas(), (QStringList{"25-08-2009", "31-08-2009"}));
}

void TstPeriodo::cancelaGuardaEstadoSemGravar() {
    Empresa e(2, false);
    Tela t;
    // The week from Monday starts on 31 August, so the fortnight is 16-08 to 31-08, and the
    // retroactive type then counts back from 16-08 to 02-08. Neither choice reaches the record,
    // which keeps 2 and 0.
    t.opcao(Quinzenal)->click();
    t.tipo(0)->click();
    const QStringList datas = t.datas();
    programa().FoiConfirmado = true; // a stale flag of another dialog
    t.botao(0)->click();
    QVERIFY(!programa().FoiConfirmado);
    QVERIFY(!t.d.isVisible());
    QCOMPARE(e.preferencias(), (QVariantList{2, 0}));
    // Shown again in the same run, it is as it was left: nothing recomputed from today.
    e.falsos.relogio.momento = QDateTime(QDate(2010, 1, 5), QTime(9, 0));
    Tela again;
    QCOMPARE(&again.d, &t.d);
    QCOMPARE(again.datas(), datas);
    QCOMPARE(again.escolhida(), int(Quinzenal));
    QVERIFY(again.tipo(0)->isChecked());
    // Esc is Cancelar too.
    programa().FoiConfirmado = true;
    QTest::keyClick(&again.d, Qt::Key_Escape);
    QVERIFY(!programa().FoiConfirmado);
    QVERIFY(!again.d.isVisible());
}

// Each press of the third button changes the width between its two constants, with the dialog
// still open, and each click plays one sound: two here, then one for the period and one for Cancel
// make four.
void TstPeriodo::opcoesAlternaLargura() {
    Empresa e(1, false);
    Tela t;
    QCOMPARE(t.d.larguraTwips(), DataPeriodo::LarguraRecolhida);
    t.botao(2)->click();
    QCOMPARE(t.d.larguraTwips(), DataPeriodo::LarguraAberta);
    t.botao(2)->click();
    QCOMPARE(t.d.larguraTwips(), DataPeriodo::LarguraRecolhida);
    QVERIFY(t.d.isVisible());
    QCOMPARE(e.falsos.sons.tocados.size(), 2);
    t.opcao(Mensal)->click();
    t.botao(0)->click();
    QCOMPARE(e.falsos.sons.tocados.size(), 4);
}

// The dates typed at the keyboard as in every date box: digits alone, letters refused by the box.
void TstPeriodo::datasDigitadas() {
    Empresa e(1, false);
    Tela t;
    for (int i = 0; i < 2; ++i) {
        // Focus and selection come first so that the keys replace the date the dialog opened with.
        // The box drops the letter of 01a012009, and OK turns the eight digits left into
        // 01-01-2009.
        t.data(i)->setFocus();
        t.data(i)->SelecionaTudo();
        QTest::keyClicks(t.data(i)->editor(), i == 0 ? QStringLiteral("01a012009") : QStringLiteral("310709"));
    }
    QCOMPARE(t.escolhida(), int(PeriodoLivre));
    t.botao(1)->click();
    QVERIFY(e.falsos.mensagens.mostradas.isEmpty());
    QCOMPARE((QStringList{programa().PeriodoInicial, programa().PeriodoFinal}),
             (QStringList{"01-01-2009", "31-07-2009"}));
    QVERIFY(programa().FoiConfirmado);
    programa().FoiConfirmado = false;
}

void TstPeriodo::enterAvancaOuPressiona() {
    Empresa e(1, false);
    Tela t;
    // Return moves from the start box to the end box and then to OK, and the dialog stays open
    // until Return is pressed on the button itself.
    t.data(0)->setFocus();
    QTest::keyClick(t.data(0)->editor(), Qt::Key_Return);
    QCOMPARE(t.d.focusWidget(), static_cast<QWidget*>(t.data(1)->editor()));
    QTest::keyClick(t.data(1)->editor(), Qt::Key_Return);
    QCOMPARE(t.d.focusWidget(), static_cast<QWidget*>(t.botao(1)));
    QVERIFY(t.d.isVisible());
    QTest::keyClick(t.botao(1), Qt::Key_Return);
    QVERIFY(programa().FoiConfirmado);
    QVERIFY(!t.d.isVisible());
}

void TstPeriodo::mostraEsperaAteEsconder() {
    Empresa e(1, false);
    // Shown modally, the call returns when OK hides the dialog, with the flag to test.
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<DataPeriodo*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->findChild<QPushButton*>("Botao1")->click();
    });
    QVERIFY(DataPeriodo::Mostra());
    QCOMPARE(programa().PeriodoInicial, QString("30-08-2009"));
    QCOMPARE(programa().PeriodoFinal, QString("05-09-2009"));
    // Shown a second time and cancelled, the call returns false, although the first run had set
    // the flag.
    QTimer::singleShot(0, [] { QApplication::activeModalWidget()->findChild<QPushButton*>("Botao0")->click(); });
    QVERIFY(!DataPeriodo::Mostra());
}

QTEST_MAIN(TstPeriodo)
#include "tst_periodo.moc"
