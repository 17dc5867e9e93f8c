/*
 * Lets the user choose a report period, either a computed one or two typed dates, and hands it
 * over through programa(). One dialog is built on first use and kept, so later calls to Mostra
 * find the last choices still in place. Changing an option, the period type or the first day of
 * the week updates opcao_, retroativo_ or primeiroDia_ and then calls RecalculaDatas, which
 * rewrites both date fields. Typing a date goes through DatasChange and turns the choice into a
 * free period. OK, Cancelar, Esc and closing all end in BotaoClick, which leaves the answer in
 * FoiConfirmado.
 */
#include "DataPeriodo.h"
#include "CampoData.h"
#include "Twips.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Periodo.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/VB.h"
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>
#include <memory>

namespace comum {

namespace {

// Integer division: a remainder smaller than one pixel is dropped.
constexpr int px(int twips) {
    return twips / TwipsPorPixel;
}
QRect Lugar(int esquerda, int topo, int largura, int altura) {
    return QRect(px(esquerda), px(topo), px(largura), px(altura));
}

const QString TituloErroData = QStringLiteral("Data Incorreta");

// The holder is created on first call and shared by instancia and descarta, so both act on the
// same dialog.
std::unique_ptr<DataPeriodo>& unica() {
    static std::unique_ptr<DataPeriodo> d;
    return d;
}

void SomDeClique() {
    TocaSom(7);
}

} // namespace

DataPeriodo& DataPeriodo::instancia() {
    auto& d = unica();
    if (!d) {
        d.reset(new DataPeriodo);
        // Widgets must go before the application object does.
        static bool registrado = false;
        // Registered once, even if the dialog is discarded and built again.
        if (!registrado) {
            qAddPostRoutine(&DataPeriodo::descarta);
            registrado = true;
        }
    }
    return *d;
}

// The answer comes from the flag and not from exec(), because OK and Cancelar both end the dialog
// with hide(), which reports no acceptance.
bool DataPeriodo::Mostra() {
    instancia().exec();
    return programa().FoiConfirmado;
}

void DataPeriodo::descarta() {
    unica().reset();
}

DataPeriodo::DataPeriodo() : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint) {
    // The widgets must exist before Carrega, which writes into them.
    montaTela();
    Carrega();
}

void DataPeriodo::montaTela() {
    setWindowTitle(QStringLiteral("Período do Relatório"));
    // The places are in twips, laid out for an 8-point dialog font.
    QFont fonte = font();
    fonte.setPointSizeF(8);
    setFont(fonte);
    setObjectName(QStringLiteral("DataPeriodo"));

    Flamula_ = new QGroupBox(this);
    Flamula_->setObjectName(QStringLiteral("Flamula"));
    Flamula_->setGeometry(Lugar(300, 255, 3960, 1755));
    static const char* const nomes[6] = {"&Diário", "&Semanal", "&Quinzenal", "&Mensal", "S&emestral", "&Período"};
    auto* grupoOpcao = new QButtonGroup(this);
    // Two rows of three: i % 3 picks the column and i < 3 the row. Option 4 lands in the second
    // column of the second row, at 240 + 1245 = 1485 by 1065.
    for (int i = 0; i < 6; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(nomes[i]), Flamula_);
        o->setObjectName(QStringLiteral("Opcao%1").arg(i));
        // 1230 twips wide: narrower cuts "Quinzenal" in this font.
        o->setGeometry(Lugar(240 + (i % 3 == 1 ? 1245 : i % 3 == 2 ? 2475 : 0), i < 3 ? 480 : 1065, 1230, 270));
        grupoOpcao->addButton(o, i);
        // toggled also fires for the option being switched off; acting on that one too would
        // recalculate twice per choice.
        connect(o, &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) OpcaoClick(i);
        });
        Opcao_[i] = o;
    }

    auto* escolhido = new QGroupBox(QStringLiteral(" Período Escolhido "), this);
    escolhido->setGeometry(Lugar(300, 2250, 3960, 1155));
    static const char* const rotulos[2] = {"data inicial", "data final"};
    for (int i = 0; i < 2; ++i) {
        const int esquerda = i == 0 ? 330 : 2175;
        auto* r = new QLabel(QString::fromUtf8(rotulos[i]), escolhido);
        r->setGeometry(Lugar(esquerda, 360, 1500, 255));
        auto* d = new CampoData(escolhido);
        d->setObjectName(QStringLiteral("Datas%1").arg(i));
        d->setGeometry(Lugar(esquerda, 615, 1500, 285));
        connect(d, &CaixaEntrada::mudou, this, [this] { DatasChange(); });
        Datas_[i] = d;
    }

    static const char* const botoes[3] = {"Cancelar", "OK", "&Opções"};
    // Indexed by button number, not by place: OK (1) is at 240, Cancelar (0) at 1620 and Opções
    // (2) at 3000. BotaoClick depends on these numbers.
    static const int esquerdas[3] = {1620, 240, 3000};
    static const QStyle::StandardPixmap figuras[3] = {QStyle::SP_DialogCancelButton, QStyle::SP_DialogOkButton,
                                                      QStyle::SP_ArrowRight};
    // Made left to right, so Tab and Enter go OK, Cancelar, Opções.
    for (int i : {1, 0, 2}) {
        auto* b = new QPushButton(QString::fromUtf8(botoes[i]), this);
        b->setObjectName(QStringLiteral("Botao%1").arg(i));
        b->setGeometry(Lugar(esquerdas[i], 3705, 1275, 375));
        b->setIcon(style()->standardIcon(figuras[i]));
        // Push buttons in a QDialog are auto-default and would answer Enter on their own; here
        // eventFilter decides what Enter does.
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { BotaoClick(i); });
        Botao_[i] = b;
    }

    auto* tipo = new QGroupBox(QStringLiteral(" Tipo de Período "), this);
    tipo->setGeometry(Lugar(4680, 240, 4410, 2820));
    auto* textos = new QWidget(tipo);
    textos->setGeometry(Lugar(150, 240, 4110, 2130));
    auto* coluna = new QVBoxLayout(textos);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    const QStringList explicacoes = {
        QStringLiteral("Retroativo"),
        QStringLiteral("Quando retroage o período de dias, por exemplo, se hoje é dia 20 de abril e a opção é Mensal, "
                       "então o período será de 20 de março até 20 de abril."),
        QStringLiteral("Completo"),
        QStringLiteral("Quando a data de hoje encontra-se dentro do período escolhido. Seguindo o exemplo, é o período "
                       "entre 1º de abril até 30 de abril."),
        QStringLiteral("As duas opções aplicam-se aos períodos: semanal, quinzenal, mensal e semestral. Feita a "
                       "escolha, o tipo de período é gravado.")};
    for (int i = 0; i < explicacoes.size(); ++i) {
        auto* r = new QLabel(explicacoes[i], textos);
        r->setWordWrap(true);
        QFont f = r->font();
        f.setPointSizeF(7.5); // eleven lines in the frame's height
        // Entries 0 and 2 are the headings of the texts that follow them.
        f.setBold(i == 0 || i == 2);
        r->setFont(f);
        coluna->addWidget(r);
    }
    coluna->addStretch();
    auto* grupoTipo = new QButtonGroup(this);
    // Index 0 has to stay the retroactive type: loading, recalculating and saving all test
    // OpcaoRetrocede_[0].
    static const char* const tipos[2] = {"&Retroativo", "&Completo"};
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(QString::fromUtf8(tipos[i]), tipo);
        o->setObjectName(QStringLiteral("OpcaoRetrocede%1").arg(i));
        o->setGeometry(Lugar(i == 0 ? 735 : 2565, 2430, 1500, 270));
        grupoTipo->addButton(o, i);
        connect(o, &QRadioButton::toggled, this, [this](bool marcado) {
            if (marcado) OpcaoRetrocedeClick();
        });
        OpcaoRetrocede_[i] = o;
    }

    auto* semana = new QGroupBox(QStringLiteral(" Escolha o dia de início da Semana "), this);
    semana->setGeometry(Lugar(4680, 3210, 4410, 870));
    InicioSemana_ = new QComboBox(semana);
    InicioSemana_->setObjectName(QStringLiteral("InicioSemana"));
    InicioSemana_->setGeometry(Lugar(810, 375, 2310, 285));
    const QStringList dias = {QStringLiteral("Domingo"),      QStringLiteral("Segunda-feira"),
                              QStringLiteral("Terça-feira"),  QStringLiteral("Quarta-feira"),
                              QStringLiteral("Quinta-feira"), QStringLiteral("Sexta-feira"),
                              QStringLiteral("Sábado")};
    // Each item carries its day number, 1 for Domingo to 7 for Sábado, the same numbers that are
    // stored in InicioSemana.
    for (int i = 0; i < dias.size(); ++i)
        InicioSemana_->addItem(dias[i], i + 1);
    // Connected after the list is filled, because adding the first item already changes the
    // current index and would call the handler.
    connect(InicioSemana_, &QComboBox::currentIndexChanged, this, [this] { InicioSemanaClick(); });

    // Enter moves on in fields and options, and presses a focused button.
    for (QWidget* w : findChildren<QWidget*>()) {
        // This loop has to stay last, since findChildren returns just the widgets built so far. It
        // searches at every depth, so line edits nested inside other widgets are reached too.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QRadioButton*>(w) || qobject_cast<QComboBox*>(w) ||
            qobject_cast<QPushButton*>(w))
            w->installEventFilter(this);
    }
}

int DataPeriodo::larguraTwips() const {
    return width() * TwipsPorPixel;
}

void DataPeriodo::Carrega() {
    // Every write of the load is ours: the handlers must not take it for the user's choice, or a
    // retroactive period would be walked back once per notification.
    const QSignalBlocker b0(Opcao_[Semanal_]), b1(OpcaoRetrocede_[0]), b2(OpcaoRetrocede_[1]), b3(InicioSemana_),
        b4(Datas_[0]), b5(Datas_[1]);
    setFixedSize(px(LarguraRecolhida), px(Altura));
    Botao_[2]->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    atualizando_ = false;

    // These defaults, Sunday and the complete type, hold when there is no company cursor or its
    // fields cannot be read.
    int dia = 1;
    bool retroativo = false;
    if (Cursor* empresa = programa().empresa.get()) {
        try {
            dia = int(empresa->inteiro(QStringLiteral("InicioSemana")));
            retroativo = empresa->logico(QStringLiteral("Retroativo"));
        } catch (const ErroBanco&) {
            // no company row: the defaults of a new database
        }
    }
    // A stored day outside 1 to 7 falls back to Sunday, which keeps the index below within the
    // list.
    if (dia < 1 || dia > 7) dia = 1;
    InicioSemana_->setCurrentIndex(dia - 1);
    primeiroDia_ = InicioSemana_->currentData().toInt();
    OpcaoRetrocede_[retroativo ? 0 : 1]->setChecked(true);
    retroativo_ = retroativo;
    mostraTipo();

    opcao_ = Semanal_;
    const QString hoje = Format(Hoje(), QStringLiteral("dd-mm-yyyy"));
    // Today goes into the fields first because RecalculaDatas takes the start field as its
    // reference date. opcao_, retroativo_ and primeiroDia_ must be set by then as well.
    Datas_[0]->DefineTexto(hoje);
    Datas_[1]->DefineTexto(hoje);
    RecalculaDatas();
    opcao_ = Semanal_;
    Opcao_[Semanal_]->setChecked(true);
}

void DataPeriodo::mostraTipo() {
    Flamula_->setTitle(retroativo_ ? QStringLiteral(" Escolha Período (retroativo) ")
                                   : QStringLiteral(" Escolha Período (completo) "));
}

void DataPeriodo::RecalculaDatas() {
    // The start field is both input and output. With a retroactive month, 20 April gives 20 March
    // to 20 April; a second run would start from 20 March and go back another month.
    const auto periodo = CalculaPeriodo(opcao_, retroativo_, primeiroDia_, Datas_[0]->Data());
    if (!periodo) return; // free period, or no date in the start field: the fields stay as they are
    // Each DefineData raises mudou, and without this flag DatasChange would recalculate from a
    // half-written pair of dates.
    recalculando_ = true;
    Datas_[0]->DefineData(periodo->inicio);
    Datas_[1]->DefineData(periodo->fim);
    recalculando_ = false;
}

void DataPeriodo::OpcaoClick(int indice) {
    atualizando_ = true;
    // Must be set before RecalculaDatas, which reads the option from here and not from the
    // buttons.
    opcao_ = indice;
    RecalculaDatas();
    atualizando_ = false;
    SomDeClique();
}

void DataPeriodo::OpcaoRetrocedeClick() {
    atualizando_ = true;
    // Read from option 0 whichever of the two was switched on, so one handler serves both.
    retroativo_ = OpcaoRetrocede_[0]->isChecked();
    mostraTipo();
    RecalculaDatas();
    atualizando_ = false;
    SomDeClique();
}

void DataPeriodo::InicioSemanaClick() {
    atualizando_ = true;
    primeiroDia_ = InicioSemana_->currentData().toInt();
    RecalculaDatas();
    atualizando_ = false;
}

void DataPeriodo::DatasChange() {
    // Changes made by RecalculaDatas itself are not typing and stop here.
    if (recalculando_) return;
    // Texto gives a valid date in full, so "291226" and "29-12-2026" compare equal. The rewriting
    // done when the field is left is therefore not taken for a new date.
    const QString inicio = Datas_[0]->Texto();
    const QString fim = Datas_[1]->Texto();
    const bool mudouData = inicio != visto_.inicio || fim != visto_.fim;
    // visto_ holds the dates and choices as they stood at the end of the previous call. If a
    // choice differs from it, the option was changed in between, and the new date alone does not
    // make the period free.
    const bool mesmaEscolha =
        opcao_ == visto_.opcao && retroativo_ == visto_.retroativo && primeiroDia_ == visto_.primeiroDia;
    // A date changed under the same choices was typed: the period becomes a free one.
    if (mudouData && mesmaEscolha && !atualizando_) Opcao_[PeriodoLivre]->setChecked(true);
    // After a switch to the free period this changes nothing: checking that option ran OpcaoClick,
    // which set opcao_, and a free period has no computed dates.
    RecalculaDatas();
    // Taken after the recalculation, so computed dates become the new baseline and are not seen as
    // typed next time.
    visto_ = {Datas_[0]->Texto(), Datas_[1]->Texto(), opcao_, retroativo_, primeiroDia_};
}

void DataPeriodo::BotaoClick(int indice) {
    SomDeClique();
    switch (indice) {
    case 0:
        // Set before hide(), which ends the exec() that Mostra is waiting in.
        programa().FoiConfirmado = false;
        hide();
        break;
    case 1:
        Confirma();
        break;
    case 2: {
        // Works as a toggle on the current width. px drops remainders, so the comparison relies on
        // LarguraRecolhida being a whole number of pixels in twips.
        const bool recolher = larguraTwips() != LarguraRecolhida;
        setFixedWidth(px(recolher ? LarguraRecolhida : LarguraAberta));
        Botao_[2]->setIcon(style()->standardIcon(recolher ? QStyle::SP_ArrowRight : QStyle::SP_ArrowLeft));
        break;
    }
    default:
        break;
    }
}

void DataPeriodo::Confirma() {
    Programa& p = programa();
    // A text that reads as a date goes over as "dd-mm-yyyy" (the date field writes it so); anything
    // else as typed.
    p.PeriodoInicial = Datas_[0]->Texto();
    p.PeriodoFinal = Datas_[1]->Texto();
    const QDate inicio = CDate(p.PeriodoInicial);
    const QDate fim = CDate(p.PeriodoFinal);
    const int estilo = vb::OKOnly | vb::Information;
    if (!inicio.isValid()) {
        MsgBox(QStringLiteral("A data inicial não é correta"), estilo, TituloErroData);
        Datas_[0]->setFocus();
        return;
    }
    if (!fim.isValid()) {
        MsgBox(QStringLiteral("A data final não é correta"), estilo, TituloErroData);
        Datas_[1]->setFocus();
        return;
    }
    // Equal dates pass: a period of one day is allowed.
    if (fim < inicio) {
        MsgBox(QStringLiteral("A data final deve ser igual ou posterior à data inicial"), estilo, TituloErroData);
        Datas_[1]->setFocus();
        return;
    }
    // Set before the preferences are saved, so a failed save does not undo the confirmation.
    p.FoiConfirmado = true;
    GravaPreferencias();
    hide();
}

void DataPeriodo::GravaPreferencias() {
    Cursor* empresa = programa().empresa.get();
    // With no company cursor the choices last as long as this dialog and no message is shown.
    if (!empresa) return;
    try {
        empresa->Edit();
        // Saved in the form Carrega reads back: the day as 1 to 7, the type as true for
        // retroactive.
        empresa->define(QStringLiteral("InicioSemana"), InicioSemana_->currentData().toInt());
        empresa->define(QStringLiteral("Retroativo"), OpcaoRetrocede_[0]->isChecked());
        empresa->Update();
    } catch (const ErroBanco& e) {
        // The period itself is confirmed; only the preferences could not be kept.
        if (empresa->EditMode() != Cursor::Modo::Nenhum) empresa->CancelUpdate();
        // The error is reported and goes no further, so Confirma still hides the dialog.
        MsgBox(QStringLiteral("Não foi possível gravar o tipo de período e o início da semana.\n%1").arg(e.descricao()),
               vb::OKOnly | vb::Exclamation, QStringLiteral("Período do Relatório"));
    }
}

bool DataPeriodo::eventFilter(QObject* alvo, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            if (auto* b = qobject_cast<QPushButton*>(alvo))
                b->click();
            else
                focusNextChild();
            // The key ends here; passed on, it would also reach the control and then the dialog's
            // own handling of Enter.
            return true;
        }
    }
    return QDialog::eventFilter(alvo, evento);
}

// Esc and the window manager's close act as "Cancelar", so the flag never keeps a stale true.
void DataPeriodo::reject() {
    BotaoClick(0);
}

void DataPeriodo::closeEvent(QCloseEvent* evento) {
    // The close is refused and BotaoClick hides the dialog instead, so this way out also sets the
    // flag to false.
    evento->ignore();
    BotaoClick(0);
}

} // namespace comum
