// The field handlers of the mix window: mirrors, the slump list of a consistency class, the
// cement class and product in step, the working values fed by typing, unit captions, the cost
// with losses, the in-use mixer pictures, and the key rules with their Enter jumps. They run on
// the program's own writes as on typing; Calculando keeps the recalculation's writes from
// feeding back into the handlers that test it.
#include "FormCons.h"
#include "Traco.h"
#include "core/ErroTraco.h"
#include "core/Estado.h"
#include "core/Massas.h"
#include "core/ReCalculo.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Trabalho.h"
#include "core/VB.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoNumero.h"
#include "ui/ProcuraNaLista.h"
#include <QCheckBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QRadioButton>
#include <QTabWidget>
#include <cmath>
#include <exception>
#include <functional>
#include <optional>

namespace tracos {

namespace {

const QString Nenhum = QStringLiteral("* Nenhum *");

int Marcada(QRadioButton* const* botoes, int n) {
    for (int i = 0; i < n; ++i)
        if (botoes[i]->isChecked()) return i;
    return -1;
}

// A limit of `Consistencias` as a whole number; none when it is empty or not whole.
std::optional<int> Limite(const QString& texto) {
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Round half to even: whole-number fields take a half to the even neighbour (2.5 is 2, 3.5 is 4).
int ArredondaPar(double v) {
    return int(std::nearbyint(v));
}

// Enter in the last field of a tab goes on to the next tab.
void SaltaPara(Traco& j, int aba, QWidget* campo) {
    j.Pasta()->setCurrentIndex(aba);
    campo->setFocus();
}

// Picture clicks, and Enter on option buttons and the in-use box: none reports them itself.
class FiltroCampos : public QObject {
public:
    explicit FiltroCampos(Traco* j) : QObject(j), j_(j) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) return false;
            for (int i = 0; i < 2; ++i)
                if (objeto == j_->Betoneira(i)) j_->Betoneira_Click(i);
            return false;
        }
        if (evento->type() != QEvent::KeyPress) return false;
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        if (tecla != Qt::Key_Return && tecla != Qt::Key_Enter) return false;
        if (objeto == j_->TracoCorrente()) {
            int k = 13;
            j_->TracoCorrente_KeyPress(k);
            return k == 0;
        }
        for (int i = 0; i < 4; ++i) {
            if (objeto == j_->TipoConcreto(i)) {
                SaltaPara(*j_, 2, j_->Combo(2));
                return true;
            }
        }
        for (int i = 0; i < 3; ++i) {
            if (objeto == j_->OpcaoForma(i) || objeto == j_->OpcaoTextura(i)) {
                int k = 13;
                j_->Enter(k);
                return true;
            }
        }
        return false;
    }

private:
    Traco* j_;
};

enum class Regras { Nenhuma, Ponto, Numero };

// A text put into a pick list chooses its entry (letter case and end blanks aside) and shows it as
// the list has it; a text the list lacks is shown as it is.
void PoeNaLista(comum::CaixaEntrada* lista, const QString& texto) {
    const QString t = texto.trimmed();
    for (int i = 1; !t.isEmpty() && i <= lista->Quantidade(); ++i)
        if (lista->Item(i).trimmed().compare(t, Qt::CaseInsensitive) == 0) {
            if (lista->Selecionado() != i || lista->Texto() != lista->Item(i)) lista->DefineSelecionado(i);
            return;
        }
    lista->DefineTexto(texto);
}

// The entry of the class list a text names, blanks and letter case aside; empty when none.
QString ClasseDaLista(const comum::CaixaEntrada* lista, const QString& texto) {
    const QString t = texto.trimmed();
    for (int i = 1; !t.isEmpty() && i <= lista->Quantidade(); ++i)
        if (lista->Item(i).trimmed().compare(t, Qt::CaseInsensitive) == 0) return lista->Item(i);
    return {};
}

} // namespace

void Traco::ligaCampos() {
    using comum::CaixaEntrada;
    // Key rules: a numeric filter on the grids and information fields, '.' as ',' and one comma
    // in every numeric entry, and Enter dropped for the window's own move.
    const auto teclas = [this](CaixaEntrada* campo, Regras regras, std::function<void()> aoEnter) {
        connect(campo, &CaixaEntrada::teclaPressionada, this, [campo, regras, aoEnter](int& k) {
            if (k == 0) return;
            if (regras == Regras::Numero &&
                !(k == 44 || k == 46 || k == 13 || (k >= 48 && k <= 59) || (k >= 8 && k <= 10))) {
                k = 0;
                return;
            }
            if (regras != Regras::Nenhuma) {
                if (k == 46) k = 44;
                if (k == 44 && campo->Texto().contains(QLatin1Char(','))) k = 0;
            }
            if (k == 13) {
                k = 0;
                aoEnter();
            }
        });
    };
    const auto enter = [this] {
        int k = 13;
        Enter(k);
    };
    const auto seleciona = [this](CaixaEntrada* campo) {
        connect(campo, &CaixaEntrada::ganhouFoco, this, [this] { SelecionaTexto(); });
    };

    for (int i = 0; i < 9; ++i) {
        connect(Combo(i), &CaixaEntrada::mudou, this, [this, i] { Combo_Change(i); });
        teclas(Combo(i), Regras::Nenhuma,
               i == 8 ? std::function<void()>([this] { SaltaPara(*this, 1, Texto(0)); }) : enter);
    }
    connect(Combo(0), &CaixaEntrada::perdeuFoco, this, [this] { Combo_LostFocus(0); });
    connect(ClasseCimento(), &CaixaEntrada::mudou, this, [this] { ClasseCimento_Change(); });
    connect(ClasseCimento(), &CaixaEntrada::perdeuFoco, this, [this] { ClasseCimento_LostFocus(); });
    seleciona(ClasseCimento());
    teclas(ClasseCimento(), Regras::Nenhuma, enter);
    for (int i = 0; i < 6; ++i) {
        teclas(TextoC(i), Regras::Ponto, enter);
        seleciona(TextoC(i));
        teclas(TextoI(i), Regras::Numero, enter);
    }
    for (int i = 0; i < 7; ++i) {
        connect(Texto(i), &CaixaEntrada::mudou, this, [this, i] { Texto_Change(i); });
        teclas(Texto(i), Regras::Ponto, enter);
        seleciona(Texto(i));
    }
    for (int i = 0; i < 10; ++i) {
        connect(TextoT(i), &CaixaEntrada::mudou, this, [this, i] { TextoT_Change(i); });
        connect(TextoM(i), &CaixaEntrada::mudou, this, [this, i] { TextoM_Change(i); });
        connect(TextoT(i), &CaixaEntrada::perdeuFoco, this, [this, i] { TextoT_LostFocus(i); });
        teclas(TextoT(i), Regras::Numero, enter);
        teclas(TextoM(i), Regras::Numero,
               i == 8 ? std::function<void()>([this] { SaltaPara(*this, 3, TextoI(0)); }) : enter);
        seleciona(TextoT(i));
        seleciona(TextoM(i));
    }
    for (int i = 0; i < 3; ++i) {
        connect(Custo(i), &comum::CampoNumero::mudou, this, [this, i] { Custo_Change(i); });
        connect(Custo(i), &comum::CampoNumero::ganhouFoco, this, [this] { SelecionaTexto(); });
    }

    auto* filtro = new FiltroCampos(this);
    for (int i = 0; i < 3; ++i) {
        // Selecting a button, by a click or by the program, is its click.
        connect(OpcaoForma(i), &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) OpcaoForma_Click(i);
        });
        connect(OpcaoTextura(i), &QRadioButton::toggled, this, [this, i](bool marcado) {
            if (marcado) OpcaoTextura_Click(i);
        });
        OpcaoForma(i)->installEventFilter(filtro);
        OpcaoTextura(i)->installEventFilter(filtro);
    }
    for (int i = 0; i < 4; ++i)
        TipoConcreto(i)->installEventFilter(filtro);
    for (int i = 0; i < 2; ++i)
        Betoneira(i)->installEventFilter(filtro);
    // The in-use box's own handler runs on every change of its value, the program's included.
    connect(TracoCorrente(), &QCheckBox::toggled, this, [this] { TracoCorrente_Click(); });
    TracoCorrente()->installEventFilter(filtro);
    connect(Pasta(), &QTabWidget::tabBarClicked, this, [this] { Pasta_Click(); });
}

void Traco::Combo_Change(int Index) {
    Trabalho& t = estado().trabalho();
    if (t.Calculando) return;
    const QString texto = Combo(Index)->Texto();
    const QString s = texto.trimmed() == Nenhum ? QString() : texto;
    switch (Index) {
    case 0:
        TextoC(0)->DefineTexto(texto);
        break;
    case 1: {
        TextoC(1)->DefineTexto(texto);
        comum::CaixaEntrada* abatimentos = Combo(7);
        abatimentos->Limpa();
        const QString classe = texto.trimmed();
        const Consistencias limites = formCons() ? formCons()->Limites() : LendoConsistencias(banco());
        // First and last slump of each class; a limit that is empty or not whole lists nothing.
        std::optional<int> primeiro, ultimo;
        const auto limite = [&limites](int k) { return Limite(limites[size_t(k)]); };
        const auto mais5 = [](std::optional<int> v) { return v ? std::optional<int>(*v + 5) : std::nullopt; };
        if (classe == QStringLiteral("Líquida")) {
            primeiro = mais5(limite(0));
            ultimo = 200;
        } else if (classe == QStringLiteral("Fluida")) {
            primeiro = mais5(limite(1));
            ultimo = limite(0);
        } else if (classe == QStringLiteral("Plástica")) {
            primeiro = mais5(limite(2));
            ultimo = limite(1);
        } else if (classe == QStringLiteral("Plástica Seca")) {
            primeiro = mais5(limite(3));
            ultimo = limite(2);
        } else if (classe == QStringLiteral("Seca")) {
            primeiro = 0;
            ultimo = limite(3);
        }
        if (primeiro && ultimo) {
            // Three digits is all the entry holds: a slump outside 0 to 999 mm is not offered.
            const bool seca = classe == QStringLiteral("Seca");
            for (int v = *primeiro; v <= *ultimo && v <= 999; v += 5) {
                // "Seca" starts at 0, tested against its last value, and lists 2, 7, 12 ...
                if (seca && v == 0) v = 2;
                if (v >= 0) abatimentos->Adiciona((QStringLiteral("00") + QString::number(v)).right(3));
            }
        }
        abatimentos->DefineSelecionado(ArredondaPar(abatimentos->Quantidade() / 2.0));
        ReCalculo();
        break;
    }
    case 2:
        CompT(0)->setText(texto);
        CompM(0)->setText(texto);
        // A cement named after a class picks it; any other cement leaves the class as it is.
        if (const QString classe = ClasseDaLista(ClasseCimento(), texto.right(3)); !classe.isEmpty())
            PoeNaLista(ClasseCimento(), classe);
        ReCalculo();
        break;
    case 3:
    case 4:
        CompT(Index)->setText(s);
        CompM(Index)->setText(s);
        ReCalculo();
        break;
    case 5:
    case 6:
        CompT(Index)->setText(s);
        CompM(Index)->setText(s);
        break;
    case 7:
        TextoC(2)->DefineTexto(texto);
        ReCalculo();
        break;
    case 8:
        TextoC(5)->DefineTexto(texto);
        t.ComRedutor = comum::Val(texto) > 0;
        ReCalculo();
        break;
    default:
        break;
    }
}

void Traco::Combo_LostFocus(int Index) {
    if (Index != 0 || estado().Descartando) return;
    // The first variant of a name is always in use. Names are told apart as the database tells
    // them, without regard to case: "a" is a new variant of "A", not a new name.
    const QString nome = TextoC(0)->Texto();
    bool existe = comum::ProcuraNaLista(*Combo(0), nome) > 0;
    for (int i = 1; !existe && i <= Combo(0)->Quantidade(); ++i)
        existe = Combo(0)->Item(i).compare(nome, Qt::CaseInsensitive) == 0;
    if (!existe) {
        if (Estado::EmInclusao()) {
            TracoCorrente()->setChecked(true);
            Faixa()->show();
        }
    } else {
        Faixa()->hide();
    }
}

void Traco::ClasseCimento_Change() {
    if (mantendoClasse_) return;
    // Only a class of the list names a cement: no class, a half-typed one (the box emptied to type
    // another) or a stored one the list lacks leaves the cement alone rather than naming one no
    // product has ("Cimento " alone would come back as the class "to").
    const QString classe = ClasseDaLista(ClasseCimento(), ClasseCimento()->Texto());
    if (classe.isEmpty()) return;
    // The class read back from a cement picked in the list names that cement already: a product not
    // called "Cimento <class>" would otherwise be replaced by a name no product has.
    if (Combo(2)->Texto().right(3).trimmed().compare(classe, Qt::CaseInsensitive) == 0) return;
    PoeNaLista(Combo(2), QStringLiteral("Cimento ") + classe);
}

void Traco::ClasseCimento_LostFocus() {
    const QString classe = ClasseDaLista(ClasseCimento(), ClasseCimento()->Texto());
    if (!classe.isEmpty() && ClasseCimento()->Texto() != classe) PoeNaLista(ClasseCimento(), classe);
}

bool Traco::ClasseConferida() {
    const QString texto = ClasseCimento()->Texto();
    if (texto.trimmed().isEmpty()) return true;
    if (const QString classe = ClasseDaLista(ClasseCimento(), texto); !classe.isEmpty()) {
        if (texto != classe) PoeNaLista(ClasseCimento(), classe);
        return true;
    }
    const QString lida = estado().ClasseLida;
    if (Estado::EmAlteracao() && !lida.trimmed().isEmpty() &&
        texto.trimmed().compare(lida.trimmed(), Qt::CaseInsensitive) == 0) {
        if (texto != lida) {
            mantendoClasse_ = true;
            ClasseCimento()->DefineTexto(lida);
            mantendoClasse_ = false;
        }
        return true;
    }
    comum::MsgBox(
        QStringLiteral("A classe do cimento \"%1\" não existe.\rEscolha 25, 32, 40 ou ARI.").arg(texto.trimmed()),
        comum::vb::OKOnly | comum::vb::Exclamation, QStringLiteral("Classe do Cimento"));
    Pasta()->setCurrentIndex(1);
    ClasseCimento()->setFocus();
    ClasseCimento()->SelecionaTudo();
    return false;
}

bool Traco::CimentoEscolhido() {
    // No cement per batch needs no cement; any other needs one of the list, which the save finds.
    if (NumeroDigitado(TextoT(0)->Texto()) == 0) return true;
    const QString nome = CompM(0)->text().trimmed();
    if (!nome.isEmpty() && comum::ProcuraNaLista(*Combo(2), nome) > 0) return true;
    comum::MsgBox(
        QStringLiteral("Falta completar os dados aqui.\rÉ necessário preenchimento ou \rCancelar a operação."),
        comum::vb::OKOnly | comum::vb::Information, QStringLiteral("Gravar ou Cancelar"));
    Pasta()->setCurrentIndex(2);
    Combo(2)->setFocus();
    return false;
}

void Traco::Texto_Change(int Index) {
    Trabalho& t = estado().trabalho();
    const double v = NumeroDigitado(Texto(Index)->Texto());
    double* alvo[6] = {&t.EspeCim, &t.AparCim, &t.EspeMiu, &t.AparMiu, &t.EspeGra, &t.AparGra};
    if (Index >= 0 && Index < 6)
        *alvo[Index] = v;
    else if (Index == 6)
        t.UmidadeAreia = v / 100;
    ReCalculo();
}

void Traco::TextoT_Change(int Index) {
    Trabalho& t = estado().trabalho();
    // A row without its material takes no quantity.
    if (t.Calculando || CompM(Index)->text().trimmed().isEmpty()) return;
    ValorTraco(t, Index, OpcaoForma(0)->isChecked()) = NumeroDigitado(TextoT(Index)->Texto());
    t.LinhaEditada = Index;
    ReCalculo();
}

void Traco::TextoT_LostFocus(int Index) {
    // The recalculation leaves the row being typed as typed; once it is left it shows as the rows
    // beside it do ("150,0", not "150"). The value stays the one typed.
    Trabalho& t = estado().trabalho();
    if (!(Estado::EmInclusao() || Estado::EmAlteracao()) || t.Calculando || CompM(Index)->text().trimmed().isEmpty())
        return;
    const QString texto = TextoGrade(NumeroDigitado(TextoT(Index)->Texto()));
    if (texto == TextoT(Index)->Texto()) return;
    t.Calculando = true;
    TextoT(Index)->DefineTexto(texto);
    t.Calculando = false;
}

void Traco::TextoM_Change(int Index) {
    Trabalho& t = estado().trabalho();
    if (t.Calculando || CompM(Index)->text().trimmed().isEmpty()) return;
    t.LinhaEditada = Index + 11;
    ReCalculo();
}

void Traco::OpcaoForma_Click(int Index) {
    if (estado().trabalho().Calculando) return;
    const QString unidade = Index == 0 ? QStringLiteral("Kg") : QStringLiteral("Litros");
    for (int i = 0; i <= 4; ++i) {
        UnidT(i)->setText(unidade);
        UnidM(i)->setText(unidade);
    }
    ReCalculo();
}

void Traco::OpcaoTextura_Click(int) {
    ReCalculo();
}

void Traco::Custo_Change(int Index) {
    if (Index != 1) return;
    Custo(2)->DefineValor(Custo(0)->Valor() * (Custo(1)->Valor() / 100 + 1));
}

void Traco::Betoneira_Click(int) {
    if (!Estado::EmInclusao() && !Estado::EmAlteracao()) return;
    // A new name's first variant stays in use.
    if (!Faixa()->isHidden()) {
        Betoneira(0)->show();
        Betoneira(1)->hide();
        return;
    }
    const bool emUso = Betoneira(0)->isHidden();
    Betoneira(0)->setVisible(emUso);
    Betoneira(1)->setVisible(!emUso);
    TracoCorrente()->setChecked(emUso);
}

void Traco::Pasta_Click() {
    comum::TocaSom(7);
}

// Calculando is set while the figures are written back, so the handlers that test it stay quiet.
void Traco::ReCalculo() {
    Trabalho& t = estado().trabalho();
    CamposTraco campos;
    campos.EmInclusao = Estado::EmInclusao();
    campos.EmAlteracao = Estado::EmAlteracao();
    QRadioButton* forma[3] = {OpcaoForma(0), OpcaoForma(1), OpcaoForma(2)};
    QRadioButton* textura[3] = {OpcaoTextura(0), OpcaoTextura(1), OpcaoTextura(2)};
    campos.OpcaoForma = Marcada(forma, 3);
    campos.OpcaoTextura = Marcada(textura, 3);
    for (int i = 0; i < 10; ++i)
        campos.TextoT[size_t(i)] = TextoT(i)->Texto();
    campos.Cimento = Combo(2)->Texto();
    campos.Pedra1 = Combo(3)->Texto();
    campos.Pedra2 = Combo(4)->Texto();
    campos.Aditivo1 = Combo(5)->Texto();
    campos.Aditivo2 = Combo(6)->Texto();
    campos.Abatimento = Combo(7)->Texto();
    campos.Reducao = Combo(8)->Texto();
    campos.Classe = ClasseCimento()->Texto();
    for (int i = 0; i < 7; ++i)
        campos.Massas[size_t(i)] = Texto(i)->Texto();
    campos.Perdas = Custo(1)->Texto();
    // The flag belongs to whoever is writing the fields (a copy in progress keeps it set).
    const bool guarda = t.Calculando;
    TelaTraco tela;
    try {
        tela = tracos::ReCalculo(banco(), t, campos);
    } catch (const std::exception&) {
        // The price lookup reads the database: a failure there is reported, never let out of a
        // field handler, and the fields keep what they show.
        t.Calculando = guarda;
        t.LinhaEditada = 100;
        MostraErro(QStringLiteral("ReCalculo"));
        return;
    }
    if (!tela.Calculou) {
        t.Calculando = guarda;
        return;
    }
    t.Calculando = true;
    for (int i = 0; i < 10; ++i) {
        if (tela.EscreveT[size_t(i)]) TextoT(i)->DefineTexto(tela.TextoT[size_t(i)]);
        TextoM(i)->DefineTexto(tela.TextoM[size_t(i)]);
    }
    for (int i = 0; i < 6; ++i)
        TextoI(i)->DefineTexto(tela.TextoI[size_t(i)]);
    Custo(0)->DefineValor(tela.Custo0);
    if (tela.Custo2)
        Custo(2)->DefineValor(*tela.Custo2);
    else
        Custo(2)->Limpa();
    t.Calculando = guarda;
}

} // namespace tracos
