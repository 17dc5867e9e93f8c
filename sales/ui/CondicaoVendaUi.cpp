// The payment condition tab: its handlers, CalculoFatorK on the tab's fields (the rule is in
// core/CondicaoVenda), VerificaDias, the two messages, the factor, the lines and the surcharge.
#include "CondicaoVendaUi.h"
#include "RegistroVenda.h"
#include "VendForm.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/VB.h"
#include "products/core/Pagamento.h"
#include "ui/Abas.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/RezoveBasUi.h"
#include "ui/TeclaEnter.h"
#include <QCheckBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

namespace vendas {

namespace {

bool Editando() {
    return comum::programa().Editando();
}

bool Controle(int codigo) {
    return codigo >= 0 && codigo <= 13;
}

bool Digito(int codigo) {
    return codigo >= '0' && codigo <= '9';
}

// The box's text without its selection, which the key typed replaces.
QString SemSelecao(const QLineEdit* editor) {
    QString t = editor->text();
    if (editor->hasSelectedText()) t.remove(editor->selectionStart(), editor->selectedText().size());
    return t;
}

// A number typed in the tab: the first comma is the decimal point, then the leading number, as
// the stored rate is read (no number: 0).
double NumeroDaCaixa(const QString& texto) {
    QString t = texto.trimmed();
    if (const int virgula = t.indexOf(QLatin1Char(',')); virgula >= 0) t[virgula] = QLatin1Char('.');
    return comum::Val(t);
}

// A share as the box shows it: four decimal places at most, no grouping.
QString TextoPercentual(double valor) {
    const double arredondado = std::round(valor * 10000.0) / 10000.0;
    return comum::TextoBR(arredondado == 0 ? 0.0 : arredondado);
}

const QString SomaSuperior = QStringLiteral("Soma superior a 100%");
const QString TituloSoma = QStringLiteral("Erro no valor digitado");
const QString CampoVazio = QStringLiteral("Tem que digitar valor no campo");
const QString TituloVazio = QStringLiteral("Campo em branco");

} // namespace

CondicaoVendaUi::CondicaoVendaUi(RegistroVenda& registro, VendForm& janela) : registro_(registro), janela_(janela) {
    VendForm& j = janela_;
    // Every handler is connected through `this`, so a record put in place of this one drops them
    // with its tab.
    for (int k = 1; k <= 4; ++k) {
        QRadioButton* r = j.FormaPagto(k);
        connect(r, &QRadioButton::clicked, this, [this] {
            if (Editando()) registro_.CalculoFatorK(0);
        });
        r->installEventFilter(this);
        QCheckBox* e = j.Entrada(k);
        connect(e, &QCheckBox::clicked, this, [this] {
            if (Editando()) registro_.CalculoFatorK(0);
        });
        e->installEventFilter(this);
    }

    comum::CaixaEntrada* taxa = j.TaxaDoJuro();
    taxa->DefineMaximo(produtos::TamanhoTaxaJuro);
    connect(taxa, &comum::CaixaEntrada::mudou, this, [this] {
        if (Editando()) registro_.CalculoFatorK(0);
    });
    connect(taxa, &comum::CaixaEntrada::teclaPressionada, this, [this](int& codigo) { teclaTaxa(codigo); });

    for (int k = 1; k <= 4; ++k)
        for (int d = 1; d <= 4; ++d) {
            const int i = 10 * k + d;
            comum::CaixaEntrada* dias = j.Dias(i);
            connect(dias, &comum::CaixaEntrada::mudou, this, [this] {
                if (Editando() && !escrevendoFormas_) registro_.CalculoFatorK(0);
            });
            connect(dias, &comum::CaixaEntrada::teclaPressionada, this, [this](int& codigo) { teclaDias(codigo); });
            if (k == 4) {
                saidas_.insert(dias->editor(), i);
                dias->editor()->installEventFilter(this);
            }
        }

    for (int i = 1; i <= 5; ++i) {
        comum::CaixaEntrada* p = j.Parcela(i);
        connect(p, &comum::CaixaEntrada::mudou, this, [this, i] { mudouParcela(i); });
        connect(p, &comum::CaixaEntrada::teclaPressionada, this, [this, i](int& codigo) { teclaParcela(i, codigo); });
        saidas_.insert(p->editor(), i);
        p->editor()->installEventFilter(this);
    }
}

CondicaoVendaUi::~CondicaoVendaUi() = default;

// ---- The rule on the tab -------------------------------------------------------------------------

int CondicaoVendaUi::PlanoEscolhido() const {
    for (int k = 1; k <= 4; ++k)
        if (janela_.FormaPagto(k)->isChecked()) return k;
    return 0;
}

std::optional<double> CondicaoVendaUi::Percentual(int i) const {
    const QString texto = janela_.Parcela(i)->Texto();
    const auto& escrito = escritos_[static_cast<size_t>(i)];
    if (escrito && escrito->texto == texto) return escrito->valor;
    if (texto.trimmed().isEmpty()) return std::nullopt;
    return NumeroDaCaixa(texto);
}

void CondicaoVendaUi::DefinePercentual(int i, std::optional<double> valor) {
    const QString texto = valor ? TextoPercentual(*valor) : QString();
    auto& escrito = escritos_[static_cast<size_t>(i)];
    if (valor)
        escrito = Escrito{texto, *valor};
    else
        escrito.reset();
    janela_.Parcela(i)->DefineTexto(texto);
}

CondicaoDigitada CondicaoVendaUi::Digitada() const {
    CondicaoDigitada d;
    d.Taxa = NumeroDaCaixa(janela_.TaxaDoJuro()->Texto());
    if (const int k = PlanoEscolhido(); k > 0) {
        d.Entrada = janela_.Entrada(k)->isChecked();
        for (int j = 1; j <= 4; ++j)
            d.Dias[static_cast<size_t>(j - 1)] = produtos::DiaDe(janela_.Dias(10 * k + j)->Texto());
    }
    for (int i = 1; i <= 5; ++i)
        d.Parcelas[static_cast<size_t>(i - 1)] = Percentual(i);
    return d;
}

CondicaoPagamento CondicaoVendaUi::Condicao() const {
    const CondicaoDigitada d = Digitada();
    CondicaoPagamento c;
    c.Entrada = d.Entrada;
    c.Dias = d.Dias;
    for (size_t i = 0; i < 5; ++i)
        c.Percentuais[i] = d.Parcelas[i].value_or(0.0);
    return c;
}

int CondicaoVendaUi::CalculoFatorK(int Indice) {
    VendForm& j = janela_;
    if (j.VerificandoDias) return 0;
    const CondicaoDigitada digitada = Digitada();
    const CondicaoCalculada c = vendas::CalculoFatorK(digitada, Indice);

    // Only the shares whose value changes are written: a box written with what it holds raises
    // nothing, and a share typed by the user keeps its text.
    j.CalculandoFator = true;
    for (int i = 1; i <= 5; ++i) {
        const auto k = static_cast<size_t>(i - 1);
        j.Parcela(i)->setEnabled(c.Habilitada[k]);
        if (c.Parcelas[k] != digitada.Parcelas[k] || (!c.Parcelas[k] && !j.Parcela(i)->Texto().isEmpty()))
            DefinePercentual(i, c.Parcelas[k]);
    }
    j.CalculandoFator = false;

    // An undefined K (no growth factor, or every share 0) keeps the factor, the surcharge and the
    // instalments the condition had.
    if (!c.FatorK) return c.Resultado;
    registro_.FatorK = *c.FatorK;
    // No payment at all: the surcharge and the instalments stay, but a later change of the total
    // must not rebuild them from the plan left behind.
    if (c.NumParcelas == 0) registro_.Parcelas.clear();
    if (!c.Linhas) return c.Resultado;
    registro_.Parcelas = *c.Linhas;

    bool mudou = false;
    const QMetaObject::Connection aviso =
        connect(j.Acrescimo(), &comum::CampoNumero::mudou, this, [&mudou] { mudou = true; });
    j.Acrescimo()->DefineValor(AcrescimoDe(*c.FatorK, j.Custo(2)->ValorMoeda()));
    disconnect(aviso);
    // A surcharge that changed rebuilds the instalments through the total, once. One that did not
    // (a zero rate, no items, a K that rounds to the same cents) would leave the old lines on
    // screen: the rebuild is called here instead.
    if (Indice != -1 && !mudou) registro_.CalculoPagto();
    return c.Resultado;
}

bool CondicaoVendaUi::LimpaDias() {
    VendForm& j = janela_;
    QStringList dias;
    for (int i = 41; i <= 44; ++i)
        dias << j.Dias(i)->Texto();
    const QStringList limpos = produtos::VerificaDias(dias);
    bool mudou = false;
    j.VerificandoDias = true;
    for (int i = 41; i <= 44; ++i) {
        const QString limpo = limpos.value(i - 41);
        if (j.Dias(i)->Texto() == limpo) continue;
        // A "0" blanked or "030" written "30" is the same day: the condition does not change.
        if (produtos::DiaDe(j.Dias(i)->Texto()) != produtos::DiaDe(limpo)) mudou = true;
        j.Dias(i)->DefineTexto(limpo);
    }
    j.VerificandoDias = false;
    return mudou;
}

void CondicaoVendaUi::VerificaDias() {
    LimpaDias();
}

void CondicaoVendaUi::MostraFormas() {
    VendForm& j = janela_;
    if (!j.FPagto) return;
    comum::Cursor& f = *j.FPagto;
    escrevendoFormas_ = true;
    try {
        const bool temLinha = f.RecordCount() > 0 && !f.BOF() && !f.EOF();
        for (int k = 1; k <= 3; ++k) {
            j.Entrada(k)->setChecked(temLinha && f.logico(QStringLiteral("Entrada0%1").arg(k)));
            for (int d = 1; d <= 4; ++d)
                j.Dias(10 * k + d)
                    ->DefineTexto(temLinha ? f.texto(QStringLiteral("Dias%1%2").arg(k).arg(d)) : QString());
        }
    } catch (const comum::ErroBanco&) {
        // A row that cannot be read leaves the stored plans as they were.
    }
    escrevendoFormas_ = false;
}

// ---- Handlers -------------------------------------------------------------------------------------

void CondicaoVendaUi::mudouParcela(int i) {
    if (janela_.CalculandoFator || !Editando()) return;
    const int r = registro_.CalculoFatorK(i);
    if (r != SomaAcimaDe100) return;
    tratandoSaida_ = true;
    comum::MsgBox(SomaSuperior, comum::vb::Exclamation, TituloSoma);
    janela_.Parcela(i)->setFocus();
    comum::SelecionaTexto();
    tratandoSaida_ = false;
}

void CondicaoVendaUi::saiuParcela(int i) {
    if (!Editando() || tratandoSaida_) return;
    VendForm& j = janela_;
    const int r = registro_.CalculoFatorK(i);
    if (r == 0) return;
    tratandoSaida_ = true;
    if (j.Pasta()->Atual() != 1) j.Pasta()->DefineAtual(1);
    if (r == SomaAcimaDe100) {
        comum::MsgBox(SomaSuperior, comum::vb::Exclamation, TituloSoma);
        j.Parcela(i)->setFocus();
        comum::SelecionaTexto();
    } else if (r >= 1 && r <= 5) {
        comum::MsgBox(CampoVazio, comum::vb::Exclamation, TituloVazio);
        j.Parcela(r)->setFocus();
    }
    tratandoSaida_ = false;
}

void CondicaoVendaUi::saiuDias(int) {
    if (!Editando()) return;
    // The typed days were already taken by their change; only a clean-up that changed a day needs
    // the condition again, so passing through a day box keeps the shares typed.
    if (LimpaDias()) registro_.CalculoFatorK(0);
}

void CondicaoVendaUi::teclaDias(int& codigo) {
    const bool pessoal = janela_.FormaPagto(4)->isChecked();
    if (!Controle(codigo) && !(pessoal && Digito(codigo))) codigo = 0;
    EnterCampo(codigo);
}

void CondicaoVendaUi::teclaParcela(int i, int& codigo) {
    VendForm& j = janela_;
    if (codigo == '.') codigo = ',';
    if (codigo == ',') {
        if (SemSelecao(j.Parcela(i)->editor()).contains(QLatin1Char(','))) codigo = 0;
    } else if (!Digito(codigo) && !Controle(codigo)) {
        codigo = 0;
    }
    if (codigo == 13 && i == 5) {
        codigo = 0;
        j.Pasta()->DefineAtual(2);
        if (j.BotaoProd(0)->isEnabled()) j.BotaoProd(0)->setFocus();
        return;
    }
    EnterCampo(codigo);
}

void CondicaoVendaUi::teclaTaxa(int& codigo) {
    // A number: digits, one comma (a full stop becomes one), a minus sign in front.
    const QLineEdit* editor = janela_.TaxaDoJuro()->editor();
    if (codigo == '.') codigo = ',';
    const QString resto = SemSelecao(editor);
    if (codigo == ',') {
        if (resto.contains(QLatin1Char(','))) codigo = 0;
    } else if (codigo == '-') {
        const int inicio = editor->hasSelectedText() ? editor->selectionStart() : editor->cursorPosition();
        if (inicio != 0 || resto.contains(QLatin1Char('-'))) codigo = 0;
    } else if (!Digito(codigo) && !Controle(codigo)) {
        codigo = 0;
    }
    EnterCampo(codigo);
}

bool CondicaoVendaUi::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::KeyPress && !saidas_.contains(objeto)) {
        // FormaPagto(k) and Entrada(k): Enter moves on while editing.
        int codigo = comum::GanchoTecla::CodigoDe(static_cast<QKeyEvent*>(evento));
        if (codigo != 13) return false;
        EnterCampo(codigo);
        return codigo == 0;
    }
    if (evento->type() != QEvent::FocusOut || tratandoSaida_) return false;
    const auto indice = saidas_.constFind(objeto);
    if (indice == saidas_.cend()) return false;
    // The window losing the focus (another program, a message box, a pop-up menu) is no leave.
    const Qt::FocusReason razao = static_cast<QFocusEvent*>(evento)->reason();
    if (razao == Qt::ActiveWindowFocusReason || razao == Qt::PopupFocusReason || razao == Qt::MenuBarFocusReason)
        return false;
    const int i = *indice;
    if (i <= 5) {
        // Answered once the move is over: a tab switch hides the box halfway through it, and the
        // tab and the focus can only be taken back after it.
        QTimer::singleShot(0, this, [this, i] { saiuParcela(i); });
    } else {
        saiuDias(i);
    }
    return false;
}

int RegistroVenda::CalculoFatorK(int Indice) {
    return condicao().CalculoFatorK(Indice);
}

} // namespace vendas
