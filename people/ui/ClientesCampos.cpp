// The record area: the three tabs, showing a person, clearing the fields, and what the fields do
// while a person is typed in.
#include "Clientes.h"
#include "core/AbrindoSite.h"
#include "core/BancoDados.h"
#include "core/Cursor.h"
#include "core/Erros.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "people/ui/FichaRapida.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoMascara.h"
#include "ui/TeclaEnter.h"
#include "ui/Twips.h"
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <functional>

namespace pessoas {

namespace {

// Places in twips are measured from the tab control's top; the page starts below the tab row.
constexpr int TopoPagina = 480;

// Turns a place in twips into pixels on a tab page: y 720 lies 720 - 480 = 240 twips below the top
// of the page. x is not shifted, and the divisions drop the fraction.
QRect Px(int x, int y, int w, int h = 288) {
    return {x / comum::TwipsPorPixel, (y - TopoPagina) / comum::TwipsPorPixel, w / comum::TwipsPorPixel,
            h / comum::TwipsPorPixel};
}

// A masked field's value as stored: empty when nothing was typed, else the display as it stands.
QString ValorMascara(const comum::CampoMascara* m) {
    return m->EstaVazio() ? QString() : m->Texto();
}

} // namespace

// Builds the controls by hand at fixed places. Several values have two controls on the same
// rectangle, a plain line and a list, so only one of each pair can be on view at a time. The
// control maps filled here are used by number in the rest of the class, without null tests.
void Clientes::montaPasta() {
    pasta_ = new QTabWidget(centralWidget());
    pasta_->setObjectName(QStringLiteral("Pasta"));
    pasta_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Labels and the tab control pass themselves to MenuBotao, where contextMenuEvent of the
    // window passes the focused control.
    connect(pasta_, &QWidget::customContextMenuRequested, this, [this] { MenuBotao(pasta_); });
    QWidget* paginas[3];
    const char* titulos[3] = {"&Nome e Dados", "Endereço &Cobrança", "End. Comercial ou &Residencial"};
    for (int i = 0; i < 3; ++i) {
        paginas[i] = new QWidget;
        pasta_->addTab(paginas[i], QString::fromUtf8(titulos[i]));
        // F1 on a field opens the topic of its tab, as the help menu does.
        DefineContextoAjuda(paginas[i], 3001 + i);
    }
    const auto rotulo = [this](QWidget* pai, const QString& texto, int x, int y) {
        auto* l = new QLabel(texto, pai);
        l->setGeometry(Px(x, y, 1100, 216));
        l->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(l, &QWidget::customContextMenuRequested, this, [this, l] { MenuBotao(l); });
        return l;
    };
    const auto linha = [](QWidget* pai, const QString& nome, const QRect& r, int maximo) {
        auto* t = new QLineEdit(pai);
        t->setObjectName(nome);
        t->setGeometry(r);
        t->setMaxLength(maximo);
        return t;
    };
    const auto lista = [](QWidget* pai, const QString& nome, const QRect& r, int maximo) {
        auto* c = new comum::CaixaEntrada(pai);
        c->setObjectName(nome);
        c->DefineEstilo(comum::CaixaEntrada::Lista);
        c->setGeometry(r.adjusted(0, 0, 0, 0));
        if (maximo > 0) c->DefineMaximo(maximo);
        return c;
    };
    const auto mascara = [](QWidget* pai, const QString& nome, const QString& m, const QRect& r) {
        auto* c = new comum::CampoMascara(m, pai);
        c->setObjectName(nome);
        c->setGeometry(r);
        return c;
    };

    // Tab 0: name and data.
    QWidget* p0 = paginas[0];
    rotulo(p0, QStringLiteral("Nome"), 480, 780);
    // The field numbers run from 0 to 7 across two maps: 0, 1, 6 and 7 are plain lines in texto_,
    // and 2 to 5 are masked fields in text_. A number used with the wrong map finds no control.
    texto_[0] = linha(p0, QStringLiteral("Texto0"), Px(1620, 720, 4332), 42);
    combo_[0] = lista(p0, QStringLiteral("Combo0"), Px(1620, 720, 4332), 42);
    rotulo(p0, QStringLiteral("Atividade"), 480, 1200);
    texto_[1] = linha(p0, QStringLiteral("Texto1"), Px(1620, 1140, 1632), 32);
    combo_[1] = lista(p0, QStringLiteral("Combo1"), Px(1620, 1140, 1632), 32);
    pessoaFisica_ = new QCheckBox(QStringLiteral("Pes. Física  "), p0);
    pessoaFisica_->setObjectName(QStringLiteral("PessoaFisica"));
    pessoaFisica_->setGeometry(Px(3480, 1140, 1275, 315));
    restricao_ = new QCheckBox(QStringLiteral("Restrição  "), p0);
    restricao_->setObjectName(QStringLiteral("Restricao"));
    restricao_->setGeometry(Px(4800, 1140, 1155, 315));
    // The label lies over the two check boxes: it spans 3564 to 5952 twips on their row, while
    // they span 3480 to 4755 and 4800 to 5955.
    situacao_ = new QLabel(QStringLiteral("Pessoa Fisica sem restrição"), p0);
    situacao_->setObjectName(QStringLiteral("Situacao"));
    situacao_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    situacao_->setGeometry(Px(3564, 1164, 2388, 240));
    rotuloCNPJ_ = rotulo(p0, QStringLiteral("CNPJ"), 480, 1620);
    rotuloIE_ = rotulo(p0, QStringLiteral("Insc. Est."), 3420, 1620);
    text_[2] = mascara(p0, QStringLiteral("Text2"), MascaraCNPJ, Px(1620, 1560, 1632));
    // This field gets no mask, so its length is limited by hand.
    text_[3] = mascara(p0, QStringLiteral("Text3"), {}, Px(4320, 1560, 1632));
    text_[3]->DefineMaximo(20);
    rotulo(p0, QStringLiteral("Telefone"), 480, 2040);
    rotulo(p0, QStringLiteral("Fax/Cel"), 3420, 2040);
    text_[4] = mascara(p0, QStringLiteral("Text4"), MascaraFone, Px(1620, 1980, 1632));
    text_[5] = mascara(p0, QStringLiteral("Text5"), MascaraFone, Px(4320, 1980, 1632));
    rotulo(p0, QStringLiteral("E-mail"), 480, 2460);
    texto_[6] = linha(p0, QStringLiteral("Texto6"), Px(1620, 2400, 4332), 42);
    rotulo(p0, QStringLiteral("WEB"), 480, 2880);
    texto_[7] = linha(p0, QStringLiteral("Texto7"), Px(1620, 2820, 4332), 42);
    for (int i : {6, 7}) {
        QPalette pal = texto_[i]->palette();
        pal.setColor(QPalette::Text, QColor(0, 0, 128));
        texto_[i]->setPalette(pal);
    }

    // Tabs 1 and 2: the two addresses, the same layout.
    const auto endereco = [&](QWidget* p, const QString& s, QMap<int, QLineEdit*>& t, comum::CampoMascara*& cep,
                              comum::CaixaEntrada*& cidade, comum::CaixaEntrada*& estado, QPlainTextEdit*& memo,
                              int maximoRua) {
        rotulo(p, QStringLiteral("Endereço"), 480, 780);
        t[0] = linha(p, QStringLiteral("Texto") + s + QStringLiteral("0"), Px(1620, 720, 4332), maximoRua);
        rotulo(p, QStringLiteral("Bairro"), 480, 1200);
        t[1] = linha(p, QStringLiteral("Texto") + s + QStringLiteral("1"), Px(1620, 1140, 4332), 32);
        rotulo(p, QStringLiteral("C.E.P."), 480, 1620);
        // The CEP lives in its own member and the address maps have no entry 2, which is why the
        // loops over them list 0, 1, 3, 4 and 5. Indexing a QMap with [2] would insert a null
        // pointer.
        cep = mascara(p, QStringLiteral("Cep%1").arg(s), MascaraCep, Px(1620, 1560, 1152));
        rotulo(p, QStringLiteral("Cidade"), 2940, 1620);
        t[3] = linha(p, QStringLiteral("Texto") + s + QStringLiteral("3"), Px(3780, 1560, 2172), 50);
        cidade = lista(p, QStringLiteral("ComboCid%1").arg(s), Px(3780, 1560, 2172), 42);
        rotulo(p, QStringLiteral("Estado"), 480, 2040);
        t[4] = linha(p, QStringLiteral("Texto") + s + QStringLiteral("4"), Px(1620, 1980, 1152), 2);
        estado = lista(p, QStringLiteral("ComboEst%1").arg(s), Px(1620, 1980, 1152), 2);
        // The state can be picked from the list but not typed. The look-up by city in ligaCampos
        // can still put in a text that the list does not hold.
        estado->DefinePermiteDigitar(false);
        for (const QString& uf : Estados)
            estado->Adiciona(uf);
        rotulo(p, QStringLiteral("Contato"), 2940, 2040);
        t[5] = linha(p, QStringLiteral("Texto") + s + QStringLiteral("5"), Px(3780, 1980, 2172), 32);
        rotulo(p, QStringLiteral("Observações"), 480, 2520);
        memo = new QPlainTextEdit(p);
        memo->setObjectName(QStringLiteral("Memo%1").arg(s));
        memo->setGeometry(Px(1620, 2400, 4332, 732));
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        comum::TabSaiDaCaixa(memo);
        // The notes column holds 255 characters.
        comum::LimitaCaracteres(memo, 255);
    };
    endereco(paginas[1], QStringLiteral("C"), textoC_, cepC_, comboCidC_, comboEstC_, memoC_, 42);
    // The residential street takes 32 characters although the column takes 42.
    endereco(paginas[2], QStringLiteral("R"), textoR_, cepR_, comboCidR_, comboEstR_, memoR_, 32);

    comum::DefineClassesSelecao(
        {comum::ClasseCampo::TextBox, comum::ClasseCampo::AeEntryBox, comum::ClasseCampo::TDBMask});
    comum::SelecaoAoFocar::instala(this);
}

// Connects each list to the plain line behind it, so that PessoaDosCampos can read activity, city
// and state from the lines whichever control the user worked in. It needs the controls of
// montaPasta and is meant to run once, as a second run would double the connections.
void Clientes::ligaCampos() {
    // The name list is the field only while inserting; keys that reach it otherwise (it is
    // hidden) must not change the name shown, which an alteration saves.
    connect(combo_[0], &comum::CaixaEntrada::mudou, this, [this](const QString& t) {
        if (comum::programa().EstaInserindo) texto_[0]->setText(t);
    });
    connect(combo_[1], &comum::CaixaEntrada::mudou, this, [this](const QString& t) { texto_[1]->setText(t); });
    const auto cidade = [this](comum::CaixaEntrada* estado, QLineEdit* campo, const QString& t) {
        // Copied before the database is consulted, so the line follows the list even when there is
        // no database or the look-up fails.
        campo->setText(t);
        if (!comum::programa().banco) return;
        bool achou = false;
        QString uf;
        try {
            uf = EstadoDaCidade(*comum::programa().banco, t, &achou);
        } catch (const comum::ErroBanco&) {
            return; // a look-up that fails leaves the state as typed
        }
        // A city the table does not know leaves the state as it stands.
        if (!achou) return;
        const int pos = estado->Procura(uf);
        // A state found in the list is selected there; one that is not found is put in as text, so
        // it is not lost.
        if (pos > 0)
            estado->DefineSelecionado(pos);
        else
            estado->DefineTexto(uf);
        EstadoPosto(estado); // the city's own state, not one chosen for it
    };
    connect(comboCidC_, &comum::CaixaEntrada::mudou, this,
            [this, cidade](const QString& t) { cidade(comboEstC_, textoC_[3], t); });
    connect(comboCidR_, &comum::CaixaEntrada::mudou, this,
            [this, cidade](const QString& t) { cidade(comboEstR_, textoR_[3], t); });
    connect(comboEstC_, &comum::CaixaEntrada::mudou, this, [this](const QString& t) { textoC_[4]->setText(t); });
    connect(comboEstR_, &comum::CaixaEntrada::mudou, this, [this](const QString& t) { textoR_[4]->setText(t); });
    // These controls report the loss of focus by their own signal, because camposDaPasta, which
    // guards the event filter's route to saiCobranca, knows only the plain lines and the check
    // boxes.
    connect(comboCidC_, &comum::CaixaEntrada::perdeuFoco, this, [this] { saiCobranca(comboCidC_); });
    connect(comboEstC_, &comum::CaixaEntrada::perdeuFoco, this, [this] { saiCobranca(comboEstC_); });
    connect(cepC_, &comum::CampoMascara::perdeuFoco, this, [this] { saiCobranca(cepC_); });
    for (comum::CaixaEntrada* c : {combo_[0], combo_[1], comboCidC_, comboCidR_, comboEstC_, comboEstR_}) {
        connect(c, &comum::CaixaEntrada::teclaPressionada, this, [this](int& codigo) {
            if (codigo != 13) return;
            // The code arrives by reference, and setting it to 0 tells the list that the key has
            // been used. Code 13 is Enter.
            codigo = 0;
            EnterCampo(13);
        });
    }
    // The signal is clicked and not toggled: it answers the user but not setChecked, so
    // MostraCliente has to call aplicaPessoaFisica itself.
    connect(pessoaFisica_, &QCheckBox::clicked, this, [this](bool marcado) { aplicaPessoaFisica(marcado); });
    // The name, activity and city lists are read as they open: a person, an activity or a city
    // another program registered is offered; an unchanged file is not read again.
    const auto banco = []() -> comum::BancoDados& { return *comum::programa().banco; };
    // Wraps a list reading for DefineLeitura: without a database it does nothing, and a database
    // error becomes a message here instead of leaving through the control that opened the list.
    // The inner function keeps its own copy of the reading, since it outlives this call.
    const auto le = [](const std::function<void()>& leitura) {
        return [leitura] {
            if (!comum::programa().banco) return;
            try {
                leitura();
            } catch (const comum::ErroBanco& e) {
                comum::MostraErro(QStringLiteral("Listas"), e.descricao(), e.numero());
            }
        };
    };
    combo_[0]->DefineLeitura(le([this] { PoeComboNome(); }), banco);
    combo_[1]->DefineLeitura(le([this] { PoeComboAtividade(); }), banco);
    // Emptied before it is filled, or each reading would add the cities once more.
    for (comum::CaixaEntrada* c : {comboCidC_, comboCidR_})
        c->DefineLeitura(le([c] {
                             c->Limpa();
                             c->Preenche(NomesDeCidades(*comum::programa().banco));
                         }),
                         banco);
}

// Compares addresses only, so it takes an object of whatever type. A true answer means a line or a
// check box, on which the cast to QWidget in eventFilter relies.
bool Clientes::camposDaPasta(QObject* objeto) const {
    for (QLineEdit* t : texto_)
        if (objeto == t) return true;
    for (QLineEdit* t : textoC_)
        if (objeto == t) return true;
    for (QLineEdit* t : textoR_)
        if (objeto == t) return true;
    return objeto == pessoaFisica_ || objeto == restricao_;
}

void Clientes::aplicaPessoaFisica(bool fisica) {
    rotuloCNPJ_->setText(fisica ? QStringLiteral("CNPF") : QStringLiteral("CNPJ"));
    rotuloIE_->setText(fisica ? QStringLiteral("R.G.") : QStringLiteral("Inscr.Est."));
    // A CPF has 11 digits and a CNPJ 14, so the mask must be set before the number is put into the
    // field, as MostraCliente does.
    text_[2]->DefineMascara(fisica ? MascaraCPF : MascaraCNPJ);
}

// Shows the person the cursor stands on and records what a later save needs: the code, the name,
// the fingerprint and the cities as read. With no current row it returns and leaves the fields
// alone, so a caller that wants them blank calls LimpandoCampos first.
void Clientes::MostraCliente() {
    if (TotalRegistros < 1 || !dadosClientes_ || dadosClientes_->BOF() || dadosClientes_->EOF()) return;
    Pessoa p;
    // Everything is read into p before a field is touched, so an error leaves the previous person
    // whole on the screen, together with the code and fingerprint that belong to it.
    try {
        comum::BancoDados& banco = *comum::programa().banco;
        // The row as stored now, with its fingerprint from the same read; one another PC deleted
        // since the list was read shows the list's copy, and a save of it is refused.
        const std::optional<Pessoa> lida = LePessoa(banco, dadosClientes_->inteiro(QStringLiteral("Codigo")));
        p = lida ? *lida : PessoaDoCursor(banco, *dadosClientes_);
    } catch (const comum::ErroBanco&) {
        return; // the display stops quietly, as the numbering that calls it ignores failures
    }
    // Serves two purposes: Clicando returns to this person when the kind is chosen again, and
    // PessoaDosCampos uses the code as the target of an alteration.
    UltimoCodigo[size_t(TipoAtual)] = p.codigo;
    impressao_ = p.impressao;
    cidadesLidas_ = p.cidadesLidas;
    pessoaFisica_->setChecked(p.pessoaFisica);
    restricao_->setChecked(p.restricao);
    aplicaPessoaFisica(p.pessoaFisica);
    situacao_->setText((p.pessoaFisica ? QStringLiteral("Pessoa Física ") : QStringLiteral("Pessoa Jurídica ")) +
                       (p.restricao ? QStringLiteral("com restrição") : QStringLiteral("sem restrição")));
    texto_[0]->setText(p.nome);
    nomeMostrado_ = p.nome;
    AtividadeAtual = p.codigoAtividade;
    texto_[1]->setText(p.atividade);
    text_[2]->DefineTexto(p.cgc);
    text_[3]->DefineTexto(p.ie);
    text_[4]->DefineTexto(p.fone);
    text_[5]->DefineTexto(p.fax);
    texto_[6]->setText(p.email);
    texto_[7]->setText(p.url);
    const auto mostra = [](const Endereco& e, QMap<int, QLineEdit*>& t, comum::CampoMascara* cep,
                           QPlainTextEdit* memo) {
        t[0]->setText(e.endereco);
        t[1]->setText(e.bairro);
        cep->DefineTexto(e.cep);
        t[3]->setText(e.cidade);
        t[4]->setText(e.estado);
        t[5]->setText(e.contato);
        memo->setPlainText(e.memo);
    };
    mostra(p.com, textoC_, cepC_, memoC_);
    mostra(p.res, textoR_, cepR_, memoR_);
    // A value longer than its field shows its beginning, not its end.
    for (QLineEdit* e : pasta_->findChildren<QLineEdit*>())
        e->setCursorPosition(0);
}

// Blanks the texts and drops the data kept for a save. UltimoCodigo must survive, because Clicando
// reads it right after this call to find the person again.
void Clientes::LimpandoCampos() {
    // The lists go first: their change signals write into the plain lines and can start the state
    // look-up, and the lines are cleared after that.
    for (comum::CaixaEntrada* c : {combo_[0], combo_[1], comboEstC_, comboEstR_, comboCidC_, comboCidR_})
        c->DefineTexto({});
    texto_[0]->clear();
    nomeMostrado_.clear();
    // The fingerprint and the cities belong to the person that was shown; kept here, they would be
    // compared with somebody else's record.
    impressao_.clear();
    cidadesLidas_ = {};
    texto_[1]->clear();
    for (int i = 2; i <= 5; ++i)
        text_[i]->DefineTexto({});
    texto_[6]->clear();
    texto_[7]->clear();
    for (int i : {0, 1, 3, 4, 5})
        textoC_[i]->clear();
    cepC_->DefineTexto({});
    memoC_->clear();
    for (int i : {0, 1, 3, 4, 5})
        textoR_[i]->clear();
    cepR_->DefineTexto({});
    memoR_->clear();
    // Comes last, so that the marks on the controls are reset after the clearing above has made
    // its own changes.
    esqueceCopias();
}

// Resets the marks on both state lists, then those that the copying keeps on the residential
// controls. The billing fields are absent from the second list because they are the source of the
// copy. The list type is spelled out since the controls are of different classes.
void Clientes::esqueceCopias() {
    EstadoPosto(comboEstC_);
    EstadoPosto(comboEstR_);
    for (QObject* o : std::initializer_list<QObject*>{textoR_[0], textoR_[1], textoR_[3], textoR_[4], textoR_[5], cepR_,
                                                      comboCidR_, comboEstR_})
        EsqueceCopia(o);
}

Pessoa Clientes::PessoaDosCampos() const {
    Pessoa p;
    // Code 0 marks a person not yet stored. In an alteration it is the code that MostraCliente
    // last showed for this kind, so the fields and UltimoCodigo must speak of the same person.
    p.codigo = comum::programa().EstaInserindo ? 0 : UltimoCodigo[size_t(TipoAtual)];
    p.nome = NomeParaGravar();
    p.atividade = texto_.value(1)->text();
    p.pessoaFisica = pessoaFisica_->isChecked();
    p.restricao = restricao_->isChecked();
    p.cgc = ValorMascara(text_.value(2));
    p.ie = ValorMascara(text_.value(3));
    p.fone = ValorMascara(text_.value(4));
    p.fax = ValorMascara(text_.value(5));
    p.email = texto_.value(6)->text();
    p.url = texto_.value(7)->text();
    // The values go in by position: street, district, CEP, city, state, contact and notes. value()
    // is used because the maps are const here, and it does not insert missing entries.
    const auto le = [](const QMap<int, QLineEdit*>& t, const comum::CampoMascara* cep, const QPlainTextEdit* memo) {
        return Endereco{t.value(0)->text(), t.value(1)->text(), ValorMascara(cep),  t.value(3)->text(),
                        t.value(4)->text(), t.value(5)->text(), memo->toPlainText()};
    };
    p.com = le(textoC_, cepC_, memoC_);
    p.res = le(textoR_, cepR_, memoR_);
    p.com.estadoDigitado = EstadoDigitado(comboEstC_);
    p.res.estadoDigitado = EstadoDigitado(comboEstR_);
    // Only a stored person has an earlier reading to be compared with; a new one goes without
    // fingerprint and cities.
    if (p.codigo != 0) {
        p.impressao = impressao_;
        p.cidadesLidas = cidadesLidas_;
    }
    return p;
}

QString Clientes::NomeParaGravar() const {
    return comum::programa().EstaInserindo ? combo_[0]->Texto() : nomeMostrado_;
}

// Fills both city lists from a single reading of the names. Errors pass through to the caller,
// which carrega catches, and the lists are then already empty.
void Clientes::PoeCidades() {
    comboCidC_->Limpa();
    comboCidR_->Limpa();
    for (const QString& nome : NomesDeCidades(*comum::programa().banco)) {
        comboCidC_->Adiciona(nome);
        comboCidR_->Adiciona(nome);
    }
}

void Clientes::EnterCampo(int KeyAscii) {
    const comum::Programa& p = comum::programa();
    // Enter acts as Tab only while a person is being typed in; while browsing it does nothing
    // here.
    if ((p.EstaInserindo || p.EstaAlterando) && KeyAscii == 13) focusNextPrevChild(true);
}

bool Clientes::enterTexto(QWidget* campo) {
    // The last field of the first tab leads to the first field of the second, which the normal
    // focus order would not do. The page is raised before the focus is set, so that the field is
    // on view when it gets it.
    if (campo == texto_[7]) {
        pasta_->setCurrentIndex(1);
        textoC_[0]->setFocus();
        return true;
    }
    // These three pass the focus on in every mode, while the remaining controls go through
    // EnterCampo. So Enter in texto_[6] moves on even while browsing, but in textoC_[1] only
    // during an edit.
    for (int i : {0, 1, 6})
        if (campo == texto_[i]) {
            focusNextPrevChild(true);
            return true;
        }
    EnterCampo(13);
    return true;
}

// Passes the billing controls and their residential counterparts to CopiaCobranca. Fields 3 and 4
// are the city and state lines; with a null campo they are left out, and only 0, 1 and 5 are
// named.
void Clientes::saiCobranca(QObject* campo) {
    // A save (campo null) reads the city and state texts from their lists, which follow.
    CopiaCobranca(campo, {textoC_, cepC_, comboCidC_, comboEstC_}, {textoR_, cepR_, comboCidR_, comboEstR_},
                  campo ? QList<int>{0, 1, 3, 4, 5} : QList<int>{0, 1, 5});
}

void Clientes::duploClique(QObject* campo) {
    // Only the two lines compared here are cast to QLineEdit; a check box or another field gives
    // an empty text and ends with no question asked.
    const QString t = campo == texto_[6] || campo == texto_[7] ? static_cast<QLineEdit*>(campo)->text() : QString();
    // The text must contain an @ for a message to be offered, and a dot for a site; otherwise the
    // double click does only what the field itself does with it.
    if (campo == texto_[6] && t.contains(QLatin1Char('@'))) {
        if (comum::MsgBox(QStringLiteral("Quer enviar e-mail?"), comum::vb::YesNo | comum::vb::Question,
                          QStringLiteral("Enviar E-mail")) == comum::vb::Yes)
            AbrindoSite(QStringLiteral("mailto:") + t);
    } else if (campo == texto_[7] && t.contains(QLatin1Char('.'))) {
        if (comum::MsgBox(QStringLiteral("Quer ir neste site?"), comum::vb::YesNo | comum::vb::Question,
                          QStringLiteral("Ir no Site")) == comum::vb::Yes)
            AbrindoSite(t);
    }
}

} // namespace pessoas
