// The window's menus and bands, the tool click, the screen modes, and insert, alter and delete.
#include "AlmoxaForm.h"
#include "core/AjudaSuporte.h"
#include "core/BancoDados.h"
#include "core/Erros.h"
#include "core/ExcluindoAlmox.h"
#include "core/ImpressaoDocumento.h"
#include "core/Programa.h"
#include "core/Servicos.h"
#include "core/Sons.h"
#include "core/Transacao.h"
#include "reports/RelAlmox.h"
#include "reports/Relatorio.h"
#include "ui/BarraComandos.h"
#include "ui/BarraStatus.h"
#include "ui/BotoesMovimento.h"
#include "ui/CaixaEntrada.h"
#include "ui/CampoData.h"
#include "ui/ImprimeRelatorio.h"
#include "ui/MenusPadrao.h"
#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QWhatsThis>

namespace almox {

namespace {

using comum::ItemBarra;

// Asked of the program at each use, not kept by the window; the pointer is dereferenced unchecked,
// so the database must be set before a command reaches here.
comum::BancoDados& banco() {
    return *comum::programa().banco;
}

// Builds one flat table in which each entry names its parent menu by id, and the two bands at the
// end refer to those same ids. The ids are the contract with the rest of the window:
// CliqueFerramenta, VisaoDaFerramenta and HabilitaModo compare or pass the same strings, so an id
// renamed here alone still shows in the menu but no longer reaches its action.
QList<ItemBarra> Itens() {
    QList<ItemBarra> t;
    t << comum::EsqueletoPadrao("Rela&tórios", false);

    t << ItemBarra::comando("ID_Gravar", "ID_Arquivo", "&Gravar", "Gravar as alterações", "Gravar dados do registro")
      << ItemBarra::comando("ID_Cancelar", "ID_Arquivo", "&Cancelar", "Cancelar as alterações",
                            "Cancelar dados inseridos")
      << ItemBarra::separador("ID_Arquivo")
      << ItemBarra::comando("ID_Sair", "ID_Arquivo", "&Sair do Programa", "Sair do Programa", "Sair do programa");

    t << ItemBarra::comando("ID_Incluir", "ID_Editar", "&Incluir", "Incluir um registro", "Incluir novo registro")
      << ItemBarra::comando("ID_Alterar", "ID_Editar", "&Alterar", "Alterar o registro", "Alterar o registro corrente")
      << ItemBarra::comando("ID_Excluir", "ID_Editar", "&Excluir", "Excluir o registro", "Excluir o registro corrente")
      << ItemBarra::separador("ID_Editar")
      << ItemBarra::comando("ID_Filtrar", "ID_Editar", "&Filtrar...", "Localizar registros", "Localizar registro(s)");

    // The three views are options of one group, "Linhas", not plain commands: CliqueFerramenta
    // reads their state to tell entering a view from leaving it.
    t << ItemBarra::opcao("ID_Ferramentas", "ID_Visualizar", "Linhas", "&Ferramentas", "Duvavoza de Ferramentas",
                          "Duvavoza de Ferramentas da Empresa")
      << ItemBarra::opcao("ID_Funcionarios", "ID_Visualizar", "Linhas", "F&uncionários", "Duvavoza de Funcionários",
                          "Duvavoza dos Usuários do Duzerarivuza")
      << ItemBarra::separador("ID_Visualizar")
      << ItemBarra::opcao("ID_Uso", "ID_Visualizar", "Linhas", "Ferramentas em &Uso", "Duvavoza de Usuários",
                          "Ferramentas em uso pelos usuários");

    t << ItemBarra::comando("ID_FerramentasUso", "ID_Relatórios", "&Relação de Ferramentas em Uso",
                            "Relação das Ferramentas em Uso", "Relatório de todas as ferramentas em uso")
      << ItemBarra::comando("ID_Patrimonio", "ID_Relatórios", "Relação de &Todas Ferramentas",
                            "Mostra relação de todas ferramentas da empresa",
                            "Relatório de todas ferramentas da empresa");

    // The warehouse's own texts where the module menu differs: the cash book's description, and
    // no hover text on this program's own entry.
    QList<ItemBarra> modulos = comum::ItensModulos("ID_Módulos", comum::Dica::Encerra);
    // Entries are matched by id, not by position, so a reordered module list still gets its texts,
    // and an id that is absent changes nothing.
    for (ItemBarra& m : modulos) {
        if (m.id == QLatin1String("ID_Modulo9")) m.dica = QStringLiteral("Livro Caixa");
        if (m.id == QLatin1String("ID_Modulo10")) m.status.clear();
    }
    t << modulos;
    comum::MenuAjuda ajuda;
    ajuda.proprias = {"", "", "", "Checar nova versão do programa", "Enviar um comentário por e-mail", ""};
    t << comum::ItensAjuda(ajuda);

    // Barra1 serves viewing and Barra2 editing; HabilitaModo shows one and hides the other.
    t << comum::Fileira("Barra1", {"ID_Ferramentas", "ID_Funcionarios", "ID_Uso", "", "ID_Incluir", "ID_Alterar",
                                   "ID_Excluir", "", "ID_Filtrar", "ID_Oqueéisto?", "", "ID_Sair"})
      << comum::Fileira("Barra2", {"ID_Gravar", "", "ID_Cancelar", "", "ID_Oqueéisto?"});
    return t;
}

// The view a view tool switches to; -1 for any other tool.
int VisaoDaFerramenta(const QString& id) {
    if (id == QLatin1String("ID_Ferramentas")) return Ferramentas;
    if (id == QLatin1String("ID_Funcionarios")) return Funcionarios;
    if (id == QLatin1String("ID_Uso")) return EmUso;
    return -1;
}

void Informa(const QString& texto, const QString& titulo) {
    comum::MsgBox(texto, comum::vb::OKOnly | comum::vb::Information, titulo);
}

} // namespace

// HabilitaModo and CliqueFerramenta use menu_ without a null check, so this has to run before
// either of them.
void AlmoxaForm::montaComandos() {
    menu_ = new comum::BarraComandos(this, Itens());
    connect(menu_, &comum::BarraComandos::clique, this, &AlmoxaForm::CliqueFerramenta);
    LigaDicas(menu_);
}

// View tools are settled first and return; the other ids go down the chain. An id this window does
// not know is offered to ComandoModulo, and to ComandoAjuda when that one declines it.
void AlmoxaForm::CliqueFerramenta(const QString& id) {
    comum::TocaSom(7);
    Estado& e = estado();

    if (const int v = VisaoDaFerramenta(id); v >= 0) {
        // The old panel is hidden before PastaAtual changes, since the index is the only way to
        // reach it; after the assignment below, Pasta would give the new panel and the old one
        // would stay on screen.
        if (QWidget* p = Pasta(e.PastaAtual); p && !p->isHidden()) p->hide();
        e.PastaAtual = v;
        // The option's state picks the direction: with "ID_Uso" on, PastaAtual is EmUso and
        // Clicando(1) enters it; with it off, Clicando(0) leaves it.
        Clicando(menu_->Estado(id) ? 1 : 0);
        return;
    }
    if (id == QLatin1String("ID_Incluir")) {
        InserindoRegistro();
    } else if (id == QLatin1String("ID_Alterar")) {
        AlterandoRegistro();
    } else if (id == QLatin1String("ID_Excluir")) {
        ExcluindoRegistro();
    } else if (id == QLatin1String("ID_Filtrar")) {
        // The warehouse has no search: the click sound is all.
    } else if (id == QLatin1String("ID_Gravar")) {
        // The dates are checked only when an insert or alteration is pending, and a failed check
        // leaves the record pending in its fields. The cancel below skips that check, so a bad
        // date cannot hold the user in edit mode.
        if ((Estado::Incluindo() || Estado::Alterando()) && comum::DatasValidas(*this)) Gravando(0);
    } else if (id == QLatin1String("ID_Cancelar")) {
        if (Estado::Incluindo() || Estado::Alterando()) Gravando(1);
    } else if (id == QLatin1String("ID_FerramentasUso") || id == QLatin1String("ID_Patrimonio")) {
        comum::ImprimeRelatorio(id == QLatin1String("ID_FerramentasUso") ? 1 : 2,
                                RelatoriosAlmox(banco(), e.CaminhoLogo));
    } else if (id == QLatin1String("ID_SobreoPrograma")) {
        MostraSobre(QStringLiteral("Dados sobre o programa"));
    } else if (id == QLatin1String("ID_AjudadoPrograma")) {
        const QWidget* p = Pasta(e.PastaAtual);
        comum::Ajuda(p && !p->isHidden() ? 3001 : 0);
    } else if (id == QLatin1String("ID_Sair")) {
        close();
    } else if (!ComandoModulo(id)) {
        ComandoAjuda(id);
    }
}

// Switches bands, menus, navigation and field styles together, but not the Incluindo and Alterando
// flags, which the callers set. For "Alterar", editando holds true and ver is false: Barra2
// replaces Barra1, save and cancel come on and the view's frame is enabled. An unknown text gives
// an empty optional and returns before anything is touched.
void AlmoxaForm::HabilitaModo(const QString& Modo) {
    const std::optional<bool> editando = ModoEdicao(Modo);
    if (!editando) return;
    const bool ver = !*editando;
    menu_->MostraBarra(QStringLiteral("Barra1"), ver);
    menu_->MostraBarra(QStringLiteral("Barra2"), !ver);
    // Another view chosen in the middle of an edit would leave the record typed pending: the view
    // menu waits for the save or the cancel, as the edit and module menus do.
    for (const char* id : {"ID_Editar", "ID_Módulos", "ID_Visualizar"})
        menu_->Habilita(QString::fromUtf8(id), ver);
    menu_->Habilita(QStringLiteral("ID_Gravar"), !ver);
    menu_->Habilita(QStringLiteral("ID_Cancelar"), !ver);
    MostraMovimento(ver);
    // Runs after the menus have been set above, so that what it turns off for archive months stays
    // off.
    if (ver) VerificaMorto();

    using E = comum::CaixaEntrada;
    // While viewing, the boxes are plain text; while editing, names offer their list and dates
    // take the date style. The asset number of a loan, textoC_[1], is not restyled below:
    // TextoC_Escolheu fills it from the tool picked.
    const E::Estilo nome = ver ? E::Simples : E::Lista;
    const E::Estilo data = ver ? E::Simples : E::Data;
    switch (estado().PastaAtual) {
    case Ferramentas:
        texto_[0]->DefineEstilo(nome);
        texto_[2]->DefineEstilo(data);
        break;
    case Funcionarios:
        textoF_->DefineEstilo(nome);
        break;
    case EmUso:
        textoC_[0]->DefineEstilo(nome);
        textoC_[2]->DefineEstilo(nome);
        textoC_[3]->DefineEstilo(data);
        textoC_[4]->DefineEstilo(data);
        break;
    default:
        // Leaves before the index below, which would run outside flamula_ for a view that is none
        // of the three.
        return;
    }
    // Disabling the group box disables the fields inside it, which makes the record read-only
    // while viewing.
    flamula_[size_t(estado().PastaAtual)]->setEnabled(!ver);
}

void AlmoxaForm::MostraMovimento(bool Visivel) {
    // Does nothing until the navigation buttons exist. NumerandoRegistro asks these same buttons
    // whether navigation is visible before it writes the counter.
    if (botoes_) botoes_->HabilitandoNavegacao(Visivel);
}

// Prepares an empty record on screen; the database is not written until Gravando(0).
void AlmoxaForm::InserindoRegistro() {
    const int v = estado().PastaAtual;
    if (v < 0 || v >= NumVisoes) return;
    LimpandoCampos();
    Status()->defineTexto(3, TextoInsercao(v));
    comum::MostraStatus(QStringLiteral("Inserindo novo registro"));
    // Has to follow LimpandoCampos, which empties all four tool boxes, this one included.
    if (v == Ferramentas) texto_[3]->DefineTexto(NomeAlmoxarifado());
    // Drops the snapshot of an earlier alteration, since Gravando hands RetratoAlteracao to the
    // core with whatever it saves.
    RetratoAlteracao = {};
    HabilitaModo(QStringLiteral("Inserir"));
    // Gravando reads this flag to choose the code it saves under: 0 while inserting, otherwise the
    // view's current code.
    Estado::Incluindo() = true;
    Estado::Alterando() = false;
    QWidget* foco = v == Ferramentas ? static_cast<QWidget*>(texto_[0]) : v == Funcionarios ? textoF_ : textoC_[0];
    // Comes after HabilitaModo because Qt gives no focus to a field whose frame is still disabled.
    foco->setFocus();
}

// Rereads the record before opening it for typing, so the user starts from the stored values and
// the save has a snapshot of that same state to compare with. Edit mode begins only once this is
// done; the paths that return early leave the window viewing.
void AlmoxaForm::AlterandoRegistro() {
    Estado& e = estado();
    const int v = e.PastaAtual;
    if (v < 0 || v >= NumVisoes) return;
    if (e.NumRegistros(v) <= 0) {
        const Exclusao s = SemRegistro(QStringLiteral("Alterar"));
        Informa(s.texto, s.titulo);
        return;
    }
    try {
        // The record shown again as stored now, and its fingerprint, in one read.
        comum::LeituraUnica leitura(banco());
        // Kept aside because reopening the view may land on another record. If 57 was shown and
        // has since been deleted, CodigoAtual may come back as 58; the comparison below then
        // catches it, and the user is told instead of altering the wrong record.
        const qint64 codigo = e.CodigoAtual[size_t(v)];
        // The view's rows are kept as first read: opened again on the record.
        OrdenarRegistros();
        NumerandoRegistro();
        RetratoAlteracao = RetratoDe(banco(), v, codigo);
        if (!RetratoAlteracao.existe || e.CodigoAtual[size_t(v)] != codigo) {
            comum::AvisaDocumentoExcluido(QStringLiteral("registro"));
            RetratoAlteracao = {};
            // Opens the view once more so that the screen shows a record that still exists, then
            // returns without entering edit mode.
            OrdenarRegistros();
            NumerandoRegistro();
            return;
        }
    } catch (const comum::ErroBanco&) {
        // The save finds the row changed or gone and says so then.
        RetratoAlteracao = {};
    }
    comum::MostraStatus(QStringLiteral("Alterando Registro"));
    HabilitaModo(QStringLiteral("Alterar"));
    // Taken before the user can type: Gravando passes it as nomeAnterior beside the new name.
    if (v == Funcionarios) e.NomeAnterior = textoF_->Texto();
    QWidget* foco = v == Ferramentas ? static_cast<QWidget*>(texto_[0]) : v == Funcionarios ? textoF_ : textoC_[0];
    foco->setFocus();
    Estado::Incluindo() = false;
    Estado::Alterando() = true;
}

// Asks, deletes through the core, then refreshes the list and the display. The order matters: the
// lists are read from the table, so they must come after the deletion.
void AlmoxaForm::ExcluindoRegistro() {
    Estado& e = estado();
    const int v = e.PastaAtual;
    if (v < 0 || v >= NumVisoes) return;
    if (e.NumRegistros(v) < 1) {
        const Exclusao s = SemRegistro(QStringLiteral("Excluir"));
        Informa(s.texto, s.titulo);
        return;
    }
    if (comum::MsgBox(QStringLiteral("Apaga este Registro?"), comum::vb::YesNo | comum::vb::Question,
                      QStringLiteral("Excluir")) != comum::vb::Yes)
        return;

    Exclusao x;
    try {
        // The almox:: prefix is needed, as the member function of nearly the same purpose belongs
        // to the class scope; the core receives the view alone and finds the current record
        // itself.
        x = almox::ExcluindoRegistro(banco(), v);
    } catch (const comum::ErroBanco& erro) {
        comum::MostraErro(QStringLiteral("Excluindo Registro"), erro.descricao(), erro.numero());
        return;
    }
    // The first three outcomes are refusals: the message is shown and the screen stays as it was.
    // Ultimo and Excluido go on to the refresh, the latter without a message.
    switch (x.fim) {
    case FimExclusao::EmUso:
    case FimExclusao::ComPatrimonio:
    case FimExclusao::SemRegistro:
        Informa(x.texto, x.titulo);
        return;
    case FimExclusao::Ultimo:
        comum::MsgBox(x.texto, comum::vb::OKOnly | (x.icone ? comum::vb::Information : 0), x.titulo);
        LimpandoCampos();
        break;
    case FimExclusao::Excluido:
        break;
    }
    // The lists offer what the table holds now (the only record's fields are already cleared, so
    // its name cannot be looked up in the list).
    try {
        if (v == Ferramentas) PreencheLista(texto_[0], ListaFerramentas(banco()));
        if (v == Funcionarios) PreencheLista(textoF_, ListaFuncionarios(banco()));
        // The list of tools to lend changes only when the deleted loan gave its tool back, so it
        // is reread just in that case.
        if (v == EmUso && x.ferramentaDevolvida) PreencheLista(textoC_[0], ListaEmprestaveis(banco()));
    } catch (const comum::ErroBanco& erro) {
        // The deletion already stands at this point, so a failed reading is reported and the
        // display is still updated. The query runs before PreencheLista is entered, so if it
        // throws the old list remains.
        comum::MostraErro(QStringLiteral("Excluindo Registro"), erro.descricao(), erro.numero());
    }
    // Renews the counter, the navigation buttons and the fields for the record that is now
    // current.
    NumerandoRegistro();
}

} // namespace almox
