/*
 * Checks and stores what was typed for a tool, an employee or a lending, and reports the outcome
 * as a Resultado: a question to ask, a conflict with another PC, a database failure or a saved
 * code with the list changes that follow from it. Each save tests the blank fields first, then
 * opens a transaction for the checks that read stored data and for the writes, confirming it as
 * the last step. A save that alters a record needs the Retrato taken when the alteration began.
 * Lendings and AlmoBens.Usuario must agree: the save of a lending writes both in one transaction.
 */
#include "GravandoAlmox.h"
#include "core/BancoDados.h"
#include "core/Servicos.h"
#include "core/Transacao.h"
#include "core/VB.h"
#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <optional>

namespace almox {

namespace {

using comum::vb::Estilo;

// GravandoFerramenta compares the typed location with this text, so it has to stay equal to what
// NomeAlmoxarifado returns.
const QString Armazem = QStringLiteral("Duzerarivuza");

// The columns a save compares to find a change made meanwhile (the mark column is nobody's data).
const QStringList ColunasRetrato[3] = {
    {QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("CodigoPatrimonio"), QStringLiteral("DataCompra"),
     QStringLiteral("Estado"), QStringLiteral("Anotacoes"), QStringLiteral("Usuario")},
    {QStringLiteral("Codigo"), QStringLiteral("Nome")},
    {QStringLiteral("Codigo"), QStringLiteral("CodigoBens"), QStringLiteral("CodigoFunc"),
     QStringLiteral("DataEmprestimo"), QStringLiteral("DataRetorno"), QStringLiteral("Funcionando")},
};
// Indexed by the same number as ColunasRetrato: 0 tools, 1 employees, 2 lendings. FormaAlmox pairs
// the two by position, so they must change together.
const QString Tabelas[3] = {QStringLiteral("AlmoBens"), QStringLiteral("AlmoFunc"), QStringLiteral("AlmoEntr")};

// Builds a refusal: numero tells which rule failed, foco names the field to return to, and estilo
// combines buttons and icon. The lines are joined by a carriage return, so an empty entry in
// linhas shows as a blank line.
Resultado Recusa(int numero, const QString& titulo, const QStringList& linhas, int estilo, Campo foco) {
    Resultado r;
    r.desfecho = Desfecho::Recusado;
    r.recusa = numero;
    r.titulo = titulo;
    r.texto = linhas.join(QLatin1Char('\r'));
    r.estilo = estilo;
    r.foco = foco;
    return r;
}

Resultado RecusaNomeFerramenta(int numero, const QString& titulo, const QString& pergunta, Campo foco) {
    return Recusa(numero, titulo, {QStringLiteral("Nome da ferramenta em branco."), QString(), pergunta},
                  Estilo::YesNo | Estilo::Exclamation, foco);
}

Resultado RecusaNomeFuncionario(int numero, const QString& pergunta, Campo foco) {
    return Recusa(numero, QStringLiteral("Nome do Funcionário em Branco"),
                  {QStringLiteral("Nome do funcionário em branco."), QString(), pergunta},
                  Estilo::YesNo | Estilo::Exclamation, foco);
}

Resultado RecusaData(int numero, Campo foco) {
    return Recusa(numero, QStringLiteral("Data incorreta"),
                  {QStringLiteral("Data incorreta."), QString(), QStringLiteral("Vai corrigir data?")},
                  Estilo::YesNo | Estilo::Exclamation, foco);
}

Resultado RecusaPatrimonio() {
    Resultado r = Recusa(2, QStringLiteral("Número de Patrimonio Existente"),
                         {QStringLiteral("Este número de patrimonio já existe."),
                          QStringLiteral("Quer alterar o número do patrimonio?")},
                         Estilo::YesNo | Estilo::Information, Campo::Texto1);
    // Set after the common builder has run, since Recusa has no parameter for the error sound.
    r.somErro = true;
    return r;
}

// Number and description are kept on their own as well as inside the text, so a caller can examine
// the error without parsing the message.
Resultado Erro(Desfecho desfecho, int numero, const QString& descricao) {
    Resultado r;
    r.desfecho = desfecho;
    r.titulo = QStringLiteral("Erro em Rede");
    r.texto = TextoErroRede(numero, descricao);
    r.estilo = Estilo::OKOnly | Estilo::Information;
    r.erroNumero = numero;
    r.erroDescricao = descricao;
    return r;
}

// Leaves desfecho at the default of Resultado. The callers add the list changes afterwards.
Resultado Gravado(qint64 codigo, bool novo) {
    Resultado r;
    r.codigo = codigo;
    r.novo = novo;
    return r;
}

// An empty text is no date; anything else must read as one.
bool DataDigitada(const QString& texto, QDate& data) {
    // Cleared first, so an empty text returns true with an invalid date. Callers must therefore
    // test the date itself to learn whether one was typed.
    data = QDate();
    if (texto.trimmed().isEmpty()) return true;
    data = comum::CDate(texto);
    return data.isValid();
}

// Another PC changed or deleted the row since the alteration began: the refusal, nothing written.
std::optional<Resultado> MudouNoMeioTempo(comum::BancoDados& banco, int pasta, const Retrato& original) {
    // Compares the stored row with the impression in the Retrato, which has to date from the start
    // of the alteration; one taken just before saving would hide the other PC's change. An empty
    // optional means the save may go on.
    const comum::Conferencia c = comum::ConfereDocumento(banco, FormaAlmox(pasta), original.codigo, original.impressao);
    if (c == comum::Conferencia::Igual) return std::nullopt;
    Resultado r;
    r.desfecho = Desfecho::Conflito;
    r.conferencia = c;
    return r;
}

// A blank number is no number: several tools may go without one.
bool PatrimonioEmUso(comum::BancoDados& banco, const QString& patrimonio, qint64 codigo) {
    const QString n = patrimonio.trimmed();
    if (n.isEmpty()) return false;
    // Both sides are trimmed, so " 105" and "105" are the same number. Codigo <> ? keeps a tool
    // from clashing with itself when it is saved with its number unchanged.
    return banco
        .valor(QStringLiteral(
                   "SELECT 1 FROM AlmoBens WHERE trim(CodigoPatrimonio) = ? COLLATE PTBR AND Codigo <> ? LIMIT 1"),
               {n, codigo})
        .isValid();
}

// The stored name another employee already has ("ana " and "Ana" are one name), or nothing.
std::optional<QString> NomeDeOutro(comum::BancoDados& banco, const QString& nome, qint64 codigo) {
    // The spelling returned is the stored one, not the typed one, so that the caller can select
    // that entry in its list. The employee's own row is left out, which allows a change of
    // capitals in a name.
    QSqlQuery q = banco.consulta(QStringLiteral("SELECT Nome FROM AlmoFunc WHERE trim(Nome) = ? COLLATE PTBR AND "
                                                "Codigo <> ? ORDER BY Nome, Codigo LIMIT 1"),
                                 {nome.trimmed(), codigo});
    if (q.next()) return q.value(0).toString();
    return std::nullopt;
}

struct Bem {
    qint64 codigo = 0;
    QString nome, patrimonio;
    // 0 when the tool is in the warehouse, otherwise the code of the employee who holds it. An
    // empty column also reads as 0.
    qint64 usuario = 0;
};

// The first tool, in the tools view's order, of that name and number.
std::optional<Bem> AchaBem(comum::BancoDados& banco, const QString& nome, const QString& patrimonio) {
    // COALESCE lets a tool stored without a number match an empty patrimonio; in SQL a comparison
    // with NULL is never true, so such a tool could not be found otherwise. The number tells apart
    // tools that share a name.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Codigo, Nome, CodigoPatrimonio, Usuario FROM AlmoBens "
                       "WHERE trim(Nome) = ? COLLATE PTBR AND trim(COALESCE(CodigoPatrimonio, '')) = ? COLLATE PTBR "
                       "ORDER BY Nome, CodigoPatrimonio, Codigo LIMIT 1"),
        {nome.trimmed(), patrimonio.trimmed()});
    if (!q.next()) return std::nullopt;
    return Bem{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()};
}

std::optional<Bem> BemDoCodigo(comum::BancoDados& banco, qint64 codigo) {
    // Looks a tool up by code when its typed name is not at hand: the lending save uses it for the
    // tool held before, whose name and number go into the list change.
    QSqlQuery q = banco.consulta(
        QStringLiteral("SELECT Codigo, Nome, CodigoPatrimonio, Usuario FROM AlmoBens WHERE Codigo = ?"), {codigo});
    if (!q.next()) return std::nullopt;
    return Bem{q.value(0).toLongLong(), q.value(1).toString(), q.value(2).toString(), q.value(3).toLongLong()};
}

// A funcionario of 0 puts the tool back in the warehouse.
void Usuario(comum::BancoDados& banco, qint64 bem, qint64 funcionario) {
    banco.executa(QStringLiteral("UPDATE AlmoBens SET Usuario = ? WHERE Codigo = ?"), {funcionario, bem});
}

// Describes one change to a list on screen: inclui true adds the entry and false removes it.
// Nothing is changed here; the caller receives these with the result.
MudancaLista Item(Lista lista, bool inclui, const QString& texto, const QString& dado = {}) {
    return MudancaLista{lista, inclui, texto, dado};
}

} // namespace

bool Resultado::cancela(int resposta) const {
    // The low four bits of estilo hold the choice of buttons and the icon lies above them, so the
    // mask is needed before comparing. A refusal with just an OK button never counts as a cancel,
    // whatever the answer.
    return desfecho == Desfecho::Recusado && (estilo & 0x0F) == Estilo::YesNo && resposta == comum::vb::No;
}

bool Resultado::fecha() const {
    // A conflict ends the entry too, because the Retrato it started from no longer matches the
    // stored row. Recusado and Falhou give false, which leaves what was typed open for correction
    // or another try.
    return desfecho == Desfecho::Gravado || desfecho == Desfecho::SemMudanca || desfecho == Desfecho::Conflito;
}

const comum::FormaDocumento& FormaAlmox(int pasta) {
    // Built once, on the first call, and kept for the run, so the returned reference stays valid.
    static const comum::FormaDocumento formas[3] = {
        {Tabelas[0], QStringLiteral("Codigo"), {}, ColunasRetrato[0]},
        {Tabelas[1], QStringLiteral("Codigo"), {}, ColunasRetrato[1]},
        {Tabelas[2], QStringLiteral("Codigo"), {}, ColunasRetrato[2]},
    };
    // A number outside the range is brought to the nearest form: -1 gives the tools and 7 the
    // lendings.
    return formas[qBound(0, pasta, 2)];
}

Retrato RetratoDe(comum::BancoDados& banco, int pasta, qint64 codigo) {
    // Tested before FormaAlmox is called, whose clamping would otherwise take the impression from
    // the wrong table: 5 would read a lending.
    if (pasta < 0 || pasta > 2) return Retrato{codigo, false, {}};
    Retrato r;
    r.codigo = codigo;
    r.impressao = comum::ImpressaoDocumento(banco, FormaAlmox(pasta), codigo);
    // An empty impression stands for a row that is not stored.
    r.existe = !r.impressao.isEmpty();
    return r;
}

QString TextoErroRede(int numero, const QString& descricao) {
    return QStringLiteral("Erro Número: ") + QString::number(numero) + QLatin1Char('\r') + descricao;
}

Resultado GravandoFerramenta(comum::BancoDados& banco, const Ferramenta& f) {
    // Code 0 marks a tool not yet stored; this decides between insert and update and whether a
    // conflict is possible.
    const bool novo = f.codigo == 0;
    if (f.nome.trimmed().isEmpty())
        return RecusaNomeFerramenta(1, QStringLiteral("Nome da Ferramenta em Branco"),
                                    QStringLiteral("Vai digitar o nome da ferramenta?"), Campo::Texto0);
    // A condition outside the three options is stored as 0, so 7 becomes 0 and the save is not
    // refused for it.
    const int estado = f.estado >= 0 && f.estado <= 2 ? f.estado : 0;
    try {
        comum::Transacao t(banco);
        // Checked inside the transaction that writes, so check and write form one unit. This
        // return, like the others before the confirmation, leaves nothing stored.
        if (PatrimonioEmUso(banco, f.patrimonio, f.codigo)) return RecusaPatrimonio();
        // The date is read when the columns are written, after the number's check.
        QDate compra;
        if (!DataDigitada(f.dataCompra, compra)) return RecusaData(11, Campo::Texto2);
        // A new tool has no earlier state to compare, so the check applies to alterations alone.
        if (!novo)
            if (auto conflito = MudouNoMeioTempo(banco, 0, f.original)) return *conflito;
        Resultado r;
        if (novo) {
            // A new tool is in the warehouse: without a holder it could never be lent.
            banco.executa(QStringLiteral("INSERT INTO AlmoBens (Nome, CodigoPatrimonio, DataCompra, Estado, "
                                         "Anotacoes, Usuario, Marca) VALUES (?, ?, ?, ?, ?, 0, 0)"),
                          {f.nome, f.patrimonio, comum::DataParaBanco(compra), estado, f.anotacoes});
            // The code must be read right after the insert, before another statement can change
            // what the last inserted code is.
            r = Gravado(banco.ultimoCodigo(), true);
            r.listas << Item(Lista::Ferramentas, true, f.nome, f.patrimonio);
        } else {
            // The order follows the question marks in the update, and the tool's code is appended
            // last for the WHERE.
            QVariantList valores{f.nome, f.patrimonio, comum::DataParaBanco(compra), estado, f.anotacoes};
            QString usuario;
            // The holder is reset only when the location reads as the warehouse; with another text
            // the column is left out of the update and keeps its stored value. The fragment has no
            // question mark, so the values line up either way.
            if (f.ondeSeEncontra == Armazem) usuario = QStringLiteral("Usuario = 0, ");
            banco.executa(QStringLiteral("UPDATE AlmoBens SET Nome = ?, CodigoPatrimonio = ?, DataCompra = ?, "
                                         "Estado = ?, Anotacoes = ?, %1Marca = 0 WHERE Codigo = ?")
                              .arg(usuario),
                          valores << f.codigo);
            r = Gravado(f.codigo, false);
            // An edit may change the name and the number, and with them the tool's place in the
            // order, so the whole list is rebuilt instead of one entry being swapped.
            r.refazListaFerramentas = true;
        }
        t.confirma();
        return r;
    } catch (const comum::ErroBanco& e) {
        return Erro(Desfecho::Falhou, e.numero(), e.descricao());
    }
}

Resultado GravandoFuncionario(comum::BancoDados& banco, const Funcionario& f) {
    const bool novo = f.codigo == 0;
    if (f.nome.trimmed().isEmpty())
        return RecusaNomeFuncionario(3, QStringLiteral("Vai digitar o nome do funcionário?"), Campo::TextoF);
    // Spaces at the ends are ignored but capitals are not: "Ana " against "Ana" writes nothing,
    // while "ana" against "Ana" goes on to be saved. This returns before a transaction is opened.
    if (!novo && f.nomeAnterior.trimmed() == f.nome.trimmed()) {
        Resultado r;
        r.desfecho = Desfecho::SemMudanca;
        r.codigo = f.codigo;
        return r;
    }
    try {
        comum::Transacao t(banco);
        if (const auto outro = NomeDeOutro(banco, f.nome, f.codigo)) {
            // An altered name that is taken asks whether to type another. A new employee who
            // already exists gets just a notice, plus the stored name in seleciona so the existing
            // entry can be picked.
            if (!novo)
                return Recusa(5, QStringLiteral("Nome Existente"),
                              {QStringLiteral("Não pode ser este nome."), QStringLiteral("Pois o mesmo já existe."),
                               QString(), QStringLiteral("Quer digitar outro nome?")},
                              Estilo::YesNo | Estilo::Information, Campo::TextoF);
            Resultado r = Recusa(4, QStringLiteral("Funcionário já cadastrado"),
                                 {QStringLiteral("Nome do Funcionário já existente")},
                                 Estilo::OKOnly | Estilo::Information, Campo::TextoF);
            r.seleciona = *outro;
            return r;
        }
        // The program's own refusals first; then another PC's change or delete refuses the save.
        if (!novo)
            if (auto conflito = MudouNoMeioTempo(banco, 1, f.original)) return *conflito;
        Resultado r;
        if (novo) {
            banco.executa(QStringLiteral("INSERT INTO AlmoFunc (Nome, Marca) VALUES (?, 0)"), {f.nome});
            r = Gravado(banco.ultimoCodigo(), true);
        } else {
            // This employee only: others who happen to carry the old name keep it.
            banco.executa(QStringLiteral("UPDATE AlmoFunc SET Nome = ? WHERE Codigo = ?"), {f.nome, f.codigo});
            r = Gravado(f.codigo, false);
            // The removal of the old name is listed before the addition of the new one below;
            // applied in this order, the list ends with a single entry for this employee.
            r.listas << Item(Lista::Funcionarios, false, f.nomeAnterior);
        }
        r.listas << Item(Lista::Funcionarios, true, f.nome);
        t.confirma();
        return r;
    } catch (const comum::ErroBanco& e) {
        return Erro(Desfecho::Falhou, e.numero(), e.descricao());
    }
}

Resultado GravandoEmprestimo(comum::BancoDados& banco, const Emprestimo& e) {
    const bool novo = e.codigo == 0;
    // Both refusals are prepared ahead and returned by the two tests below, tool before employee,
    // so with both blank the tool is asked for first.
    const Resultado semFerramenta =
        RecusaNomeFerramenta(6, QStringLiteral("Nome do Ferramenta em Branco"),
                             QStringLiteral("Vai escolher o nome da ferramenta?"), Campo::TextoC0);
    const Resultado semFuncionario =
        RecusaNomeFuncionario(7, QStringLiteral("Vai escolher o nome do funcionário?"), Campo::TextoC2);
    if (e.ferramenta.trimmed().isEmpty()) return semFerramenta;
    if (e.funcionario.trimmed().isEmpty()) return semFuncionario;
    // The date of lending is required, so an empty text is refused here. The return date goes
    // through DataDigitada instead, because leaving it empty means the tool is still out.
    const QDate retirada = comum::CDate(e.dataRetirada);
    if (!retirada.isValid()) return RecusaData(8, Campo::TextoC3);
    QDate entrega;
    if (!DataDigitada(e.dataEntrega, entrega)) return RecusaData(10, Campo::TextoC4);
    try {
        comum::Transacao t(banco);
        // First: the lending's own refusals read the stored lending, which another PC may have changed.
        if (!novo)
            if (auto conflito = MudouNoMeioTempo(banco, 2, e.original)) return *conflito;
        // Both looked up inside the transaction: another PC may have deleted either meanwhile.
        // The names came from the lists of stored tools and employees: one not stored now was
        // deleted by another PC since.
        Resultado excluido;
        // Returned when the tool or the employee cannot be found; it reports the same kind of
        // conflict as a lending deleted elsewhere.
        excluido.desfecho = Desfecho::Conflito;
        excluido.conferencia = comum::Conferencia::Excluido;
        // Name and number are resolved to a stored tool here; from this point the code in bem is
        // what gets written.
        const auto bem = AchaBem(banco, e.ferramenta, e.patrimonio);
        if (!bem) return excluido;
        const QVariant funcionario = banco.valor(
            QStringLiteral(
                "SELECT Codigo FROM AlmoFunc WHERE trim(Nome) = ? COLLATE PTBR ORDER BY Nome, Codigo LIMIT 1"),
            {e.funcionario.trimmed()});
        if (funcionario.isNull()) return excluido;
        const qint64 codigoFunc = funcionario.toLongLong();

        // The lending as stored: a changed one may already hold a tool, or be returned.
        qint64 bemAnterior = 0;
        bool jaDevolvido = false;
        if (!novo) {
            QSqlQuery q = banco.consulta(
                QStringLiteral("SELECT CodigoBens, DataRetorno FROM AlmoEntr WHERE Codigo = ?"), {e.codigo});
            if (q.next()) {
                // Remembered to recognise a tool this lending already holds, and to free it if the
                // lending moves to another. For a new lending it stays 0, so any tool with a
                // holder is refused.
                bemAnterior = q.value(0).toLongLong();
                jaDevolvido = !q.value(1).isNull() && !q.value(1).toString().isEmpty();
            }
        }
        // Only a tool in the warehouse can go out; the one this open lending already holds stays its own.
        if (bem->usuario != 0 && (jaDevolvido || bem->codigo != bemAnterior))
            return Recusa(9, QStringLiteral("Patrimônio em Uso"),
                          {QStringLiteral("Esta ferramenta já está emprestada.")}, Estilo::OKOnly | Estilo::Information,
                          Campo::TextoC0);

        // True when this save is the one that closes the lending. A new lending typed with a
        // return date counts as well and leaves its tool in the warehouse.
        const bool devolve = !jaDevolvido && entrega.isValid();
        Resultado r;
        // Correcting a lending that was already returned leaves the holders of tools and the list
        // of lendable tools as they are.
        if (!jaDevolvido) {
            if (devolve) {
                Usuario(banco, bem->codigo, 0);
                r.listas << Item(Lista::Emprestaveis, true, bem->nome, bem->patrimonio);
            } else {
                Usuario(banco, bem->codigo, codigoFunc);
                r.listas << Item(Lista::Emprestaveis, false, bem->nome, bem->patrimonio);
            }
            // An open lending moved to another tool gives the first one back to the warehouse.
            if (bemAnterior != 0 && bemAnterior != bem->codigo) {
                if (const auto anterior = BemDoCodigo(banco, bemAnterior)) {
                    Usuario(banco, anterior->codigo, 0);
                    r.listas.prepend(Item(Lista::Emprestaveis, true, anterior->nome, anterior->patrimonio));
                }
            }
        }
        // Shared by both statements below, which list these four columns first and in this order;
        // anything extra is appended after them.
        const QVariantList valores{bem->codigo, codigoFunc, comum::DataParaBanco(retirada),
                                   comum::LogicoParaBanco(e.funcionando)};
        if (novo) {
            banco.executa(QStringLiteral("INSERT INTO AlmoEntr (CodigoBens, CodigoFunc, DataEmprestimo, Funcionando, "
                                         "DataRetorno, Marca) VALUES (?, ?, ?, ?, ?, 0)"),
                          valores + QVariantList{comum::DataParaBanco(entrega)});
            r.codigo = banco.ultimoCodigo();
            r.novo = true;
        } else {
            // A return date already stored stays as it is.
            const QString retorno = devolve ? QStringLiteral("DataRetorno = ?, ") : QString();
            QVariantList todos = valores;
            if (devolve) todos << comum::DataParaBanco(entrega);
            banco.executa(QStringLiteral("UPDATE AlmoEntr SET CodigoBens = ?, CodigoFunc = ?, DataEmprestimo = ?, "
                                         "Funcionando = ?, %1Marca = 0 WHERE Codigo = ?")
                              .arg(retorno),
                          todos << e.codigo);
            r.codigo = e.codigo;
        }
        // The holder of the tool and the lending itself become permanent together; an ErroBanco
        // before this point leaves both unconfirmed and is reported as Falhou.
        t.confirma();
        return r;
    } catch (const comum::ErroBanco& erro) {
        return Erro(Desfecho::Falhou, erro.numero(), erro.descricao());
    }
}

} // namespace almox
