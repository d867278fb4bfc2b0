/*
 * Edits people and companies of one kind at a time: customers, suppliers, employees and so on,
 * with tipoEntidade deciding which panels show and which rights apply. cdsCadastro holds the
 * person; sub-lists follow it, and lists inside collapsible panels load when their panel opens. A
 * save runs through cdsCadastroBeforePost, which checks everything and copies the unbound widgets
 * into fields, and then GravarNoServidor, which sends the changes and the ticked kinds in one
 * request. Signals arrive while the constructor is still building, so m_pronto holds back the
 * refresh methods until the end.
 */
#include "tfrmcadastroentidades.h"
#include "ui_tfrmcadastroentidades.h"

#include "apoiocadastros.h"
#include "despesasentidade.h"
#include "permissoescadastros.h"
#include "tfrmadvertenciasfuncionarios.h"
#include "tfrmdocsexamesvacinasfuncionarios.h"
#include "validacaocpfcnpj.h"

#include "constanteswire.h"
#include "dmbelvane.h"
#include "entradasegura.h"
#include "excecoes.h"
#include "filtronumeros.h"
#include "funcoesdados.h"
#include "listacombo.h"
#include "listaconsulta.h"
#include "paineisrecolhiveis.h"
#include "permissaomodulo.h"
#include "sublistaregistro.h"
#include "uobjconexaobanco.h"
#include "uobjentidades.h"
#include "uobjinstancia.h"
#include "uobjmensagens.h"
#include "uobjmetodosrest.h"
#include "uorvikclientdataset.h"
#include "untdll.h"
#include "untfuncoesprocedures.h"
#include "untmetodosconsulta.h"
#include "untmetodosglobais.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>

#include <iterator>

namespace {

const QString campoChave = Wire::CampoChave;
const QString campoTipoPessoa = QStringLiteral("NTIPOPESSOA");
const QString campoCPFCNPJ = QStringLiteral("TCPF_CNPJ");
const QString campoRGIE = QStringLiteral("TRG_IE");
const QString campoSexo = QStringLiteral("NSEXO");
const QString campoNascimento = QStringLiteral("DDATANASCIMENTO");
const QString campoExpedicaoRG = QStringLiteral("DDATA_EXPEDICAO_RG");
const QString campoTelefone = QStringLiteral("TTELEFONE");
const QString campoEmail = QStringLiteral("TEMAIL");
const QString campoCNPJAutonomo = QStringLiteral("TCNPJ_AUTONOMO");
// One field serves two check boxes: dismissed for an employee, contract ended for a self-employed
// person. The admission and dismissal dates below are shared between the two panels in the same
// way.
const QString campoDemitido = QStringLiteral("LFUNCIONARIO_DEMITIDO");
const QString campoAdmissao = QStringLiteral("DDATA_ADMISSAO_FUNCIONARIO");
const QString campoDemissao = QStringLiteral("DDATA_DEMISSAO_FUNCIONARIO");
const QString campoCargo = QStringLiteral("NCHCARGO_FUNCIONARIO");
const QString campoCondicaoPagar = QStringLiteral("NCHCOND_PAG_PADRAO_PAGAR");
const QString campoCondicaoReceber = QStringLiteral("NCHCOND_PAG_PADRAO_RECEBER");
const QString parametroEntidade = QStringLiteral("ENTIDADE");
const QString parametroFuncionario = QStringLiteral("FUNCIONARIO");

// Indexed by the numeric value of TTipoEntidade, so the order here must match the enum. The loops
// from teCliente to teAutonomos rely on the same numbering.
const char *const textosTipos[] = {"Cliente", "Fornecedor", "Vendedor", "Funcionário", "Fabricante", "Sócio", "Autônomo"};

// An edit whose text is kept in one case as it is typed.
void ManterCaixa(QLineEdit *edicao, bool maiusculas)
{
    // textEdited is sent for typing but not for setText, so the correction below does not call
    // this handler again.
    QObject::connect(edicao, &QLineEdit::textEdited, edicao, [edicao, maiusculas](const QString &texto) {
        const QString convertido = maiusculas ? texto.toUpper() : texto.toLower();
        if (convertido == texto)
            return;
        // setText moves the cursor to the end, so its position is saved and put back. Typing "b"
        // between the letters of "AC" gives "AbC" with the cursor at 2; the text becomes "ABC" and
        // the cursor stays at 2.
        const int cursor = edicao->cursorPosition();
        edicao->setText(convertido);
        edicao->setCursorPosition(cursor);
    });
}

// Treats a missing field, a null value and an invalid date alike, so callers can go straight to
// AsDateTime() when this returns false.
bool DataNula(const TField *campo)
{
    return !campo || campo->IsNull() || !campo->AsDateTime().isValid();
}

// The date of a checked picker, null for an unchecked one.
QVariant DataDoMarcador(const QCheckBox *marcador, const QDateEdit *data)
{
    return marcador->isChecked() ? QVariant(data->date()) : QVariant();
}

} // namespace

QString TfrmCadastroEntidades::TextoTipoEntidade(int tipo)
{
    // A number outside the table gives an empty string instead of reading past its end; 3 gives
    // "Funcionário".
    return tipo >= 0 && tipo < int(std::size(textosTipos)) ? QString::fromUtf8(textosTipos[tipo]) : QString();
}

TfrmCadastroEntidades::TfrmCadastroEntidades(QWidget *aOwner, TTipoEntidade aTipoEntidade)
    : TfrmCadastroPadrao(aOwner, 0, false)
    , ui(std::make_unique<Ui::TfrmCadastroEntidadesCorpo>())
    , tipoEntidade(aTipoEntidade)
{
    auto *corpo = new QWidget(pnlCadastro);
    ui->setupUi(corpo);
    pnlCadastro->layout()->addWidget(corpo);
    resize(900, 760);
    // The panels need the room; the grid of people keeps a few rows.
    if (auto *divisor = findChild<QSplitter *>(QStringLiteral("splCadastro")))
        divisor->setSizes({600, 140});
    if (auto *rotulo = findChild<QLabel *>(QStringLiteral("lblDescricao")))
        rotulo->setText(QStringLiteral("Nome / Razão social"));
    CarregarCombo(ui->cboTipoPessoa, TCadastroEntidade::TiposPessoa());
    CarregarCombo(ui->cboSexo, TCadastroEntidade::TiposSexo());

    const QList<std::pair<QLineEdit *, const char *>> edicoes{
        {ui->edtCNPJCPF, "TCPF_CNPJ"},        {ui->edtIERG, "TRG_IE"},
        {ui->edtOrgaoExpedidor, "TORGAO_EXPEDIDOR"}, {ui->edtNomeFantasia, "TNOMEFANTASIA"},
        {ui->edtNacionalidade, "TNACIONALIDADE"}, {ui->edtNaturalidade, "TNATURALIDADE"},
        {ui->edtTelefone, "TTELEFONE"},       {ui->edtEmail, "TEMAIL"},
        {ui->edtSite, "TSITE"},               {ui->edtNumeroCTPS, "TNUMERO_CTPS"},
        {ui->edtSerieCTPS, "TSERIE_CTPS"},    {ui->edtNumeroPis, "TNUMERO_PIS"},
        {ui->edtCNPJAutonomo, "TCNPJ_AUTONOMO"}, {ui->edtPontosCNHIniciais, "NPONTOS_CNH_INICIAL"},
        {ui->edtAgencia, "TAGENCIA_CONTA"},   {ui->edtConta, "TCONTA_CORRENTE"},
        {ui->edtCodOperacao, "TCOD_OPERACAO_CONTA"}, {ui->edtNomeTitular, "TNOME_TITULAR_CONTA"},
        {ui->edtDocumentoTitular, "TDOCUMENTO_TITULAR_CONTA"}};
    for (const auto &[edicao, campo] : edicoes)
        Vincular(edicao, QString::fromLatin1(campo));
    // Both boxes write the same field. They sit on panels of different kinds, and at most one of
    // those panels is made visible further down.
    Vincular(ui->chkFuncionarioDemitido, campoDemitido);
    Vincular(ui->chkContratoEncerrado, campoDemitido);
    ManterCaixa(ui->edtIERG, true);
    ManterCaixa(ui->edtEmail, false);
    ManterCaixa(ui->edtSite, false);
    for (QLineEdit *numeros : {ui->edtTelefone, ui->edtNumeroPis, ui->edtPontosCNHIniciais})
        FiltroNumeros::instalar(numeros, FiltroNumeros::Tipo::Inteiro);
    // The lists must exist before the buttons are wired: LigarBotoes copies several list pointers
    // into its click handlers, and copies taken earlier would stay null.
    ConstruirListas();
    LigarBotoes();

    // None of these widgets is bound through Vincular. Their values are shown by ControlarEdicao
    // or CarregarCategorias and collected again when saving.
    ObterComponentesControleEdicao({ui->clbTiposEntidade, ui->cboSexo, ui->cboTipoPessoa, ui->chkDataNascimento,
                                    ui->dtpDataNascimento, ui->chkDataExpedicao, ui->dtpDataExpedicao,
                                    ui->dtpDataAdmissaoFuncionario, ui->dtpDataDemissaoFuncionario,
                                    ui->dtpDataInicioContrato, ui->dtpDataEncerramentoContrato});
    // Documents, e-mail and telephone are listed here because whether they are required depends on
    // settings, which cdsCadastroBeforePost reads itself.
    ObterCamposSemValidarPreenchimento(
        {ui->edtCNPJCPF, ui->edtIERG, ui->edtEmail, ui->edtTelefone, ui->dtpDataExpedicao, ui->edtNumeroCTPS,
         ui->edtSerieCTPS, ui->cboUFCTPS, ui->cboHorarioTrabalho, ui->cboCargoFuncionario, ui->dtpDataDemissaoFuncionario,
         ui->dtpDataAdmissaoFuncionario, ui->chkFuncionarioDemitido, ui->edtNumeroPis, ui->edtSite, ui->edtNomeFantasia,
         ui->edtCodOperacao, ui->cboBanco, ui->edtAgencia, ui->edtConta, ui->edtNomeTitular, ui->edtDocumentoTitular,
         ui->cboComoConheceuEmpresa, ui->dtpDataInicioContrato, ui->dtpDataEncerramentoContrato, ui->edtCNPJAutonomo,
         ui->cboFuncaoDesempenhada, ui->chkContratoEncerrado, ui->edtPontosCNHIniciais, ui->cboTabelaPreco,
         ui->edtOrgaoExpedidor, ui->edtNacionalidade, ui->edtNaturalidade, ui->cboProfissao,
         ui->cboGrupoContaPagamento, ui->cboGrupoContaRecebimento});

    // Sends the record's changes through GravarNoServidor, because the kinds ticked in the list
    // are not fields of cdsCadastro and have to travel in the same call.
    cdsCadastro->SetGravacaoServidor([this](int aChave, const QByteArray &aDelta) { return GravarNoServidor(aChave, aDelta); });
    cdsCadastro->AfterEdit = [this](TClientDataSet &) {
        // A payment condition that is not set is held as 0 while the record is being edited;
        // cdsCadastroAfterInsert does the same for a new one. cdsCadastroBeforePost turns 0 back
        // into null, so the three places must be changed together.
        for (const QString &campo : {campoCondicaoPagar, campoCondicaoReceber}) {
            if (cdsCadastro->FieldByName(campo)->AsInteger() == 0)
                cdsCadastro->FieldByName(campo)->SetAsInteger(0);
        }
        ControlarEdicao();
    };
    // Reapplies the formats after each reload. The CPF/CNPJ field is left out because its mask
    // depends on the person type and is set in cboTipoPessoaChange.
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] {
        if (!cdsCadastro->Active())
            return;
        FormatarCampos({cdsCadastro->FieldByName(campoTelefone)}, cfTelefone);
        FormatarCampos({cdsCadastro->FieldByName(campoCNPJAutonomo)}, cfCNPJ);
    });
    connect(cdsCadastro, &TClientDataSet::registroAtualMudou, this, [this] { executar([this] { AoMudarRegistro(); }); });
    connect(cdsCadastro, &TClientDataSet::dadosRecarregados, this, [this] { executar([this] { AoMudarRegistro(); }); });

    // Opens with key 0 and the form's kind. A person arrives later, through the search in
    // btnLocalizarClick or by inserting.
    Cadastro().ConectarTabela(QStringLiteral("TBD_CadastroEntidade.SQLCadastro"),
                              {AddParamInt(campoChave, 0), AddParamInt(parametroEntidade, tipoEntidade)}, false, false,
                              cdsCadastro);
    // These two combos belong to the personal data, which is expanded when the form first shows.
    // The lists of the other panels wait for AoExpandir.
    m_respostas->abrir();
    m_profissoes->abrir();

    const bool funcionario = tipoEntidade == teFuncionario;
    const bool autonomo = tipoEntidade == teAutonomos;
    ui->ctgDadosFuncionario->setVisible(funcionario);
    ui->ctgDadosAutonomo->setVisible(autonomo);
    // A panel the user may not see is not shown (the server would refuse
    // its rows at every expansion).
    ui->ctgDespesasFuncionario->setVisible((funcionario || autonomo)
                                           && PossuiPermissaoCadastros(QStringLiteral("LDESPESAS_VISUALIZAR")));
    ui->ctgMultas->setVisible(funcionario || autonomo);
    if (autonomo)
        ui->ctgDespesasFuncionario->setTitulo(QStringLiteral("Despesas do Autônomo"));
    ui->btnImprimirDespesas->setVisible(false);
    setWindowTitle(QStringLiteral("Cadastro de ") + TextoTipoEntidade(tipoEntidade));

    // Each right is asked for the form's own kind, so a user may be allowed to change suppliers
    // and not employees. FPermissaoAlterar also decides whether addresses and contacts can be
    // changed.
    FPermissaoNovo = PossuiPermissaoTipoEntidade(tipoEntidade, "CADASTRAR");
    FPermissaoAlterar = PossuiPermissaoTipoEntidade(tipoEntidade, "ALTERAR");
    FPermissaoExcluir = PossuiPermissaoTipoEntidade(tipoEntidade, "EXCLUIR");
    m_permissaoComissao = PossuiPermissao(&TMetodosConfiguracoes::PermissoesFinanceiro, QStringLiteral("LCOMISSAO_VERIFICAR"));
    ColunasGrade({{campoChave, QStringLiteral("Código"), 0},
                  {Ids::CampoDescricao, QStringLiteral("Nome / Razão social"), 280},
                  {campoCPFCNPJ, QStringLiteral("CPF/CNPJ"), 0},
                  {campoTelefone, QStringLiteral("Telefone"), 0},
                  {campoEmail, QStringLiteral("E-mail"), 0}});
    // From here on ControlarEdicao, AtualizarBotoesListas and AoMudarRegistro do their work;
    // earlier calls returned at once. It has to come before the two calls below, or the first
    // display would be skipped as well.
    m_pronto = true;
    AplicarPermissoes(FPermissaoNovo, FPermissaoAlterar, FPermissaoExcluir);
    AoMudarRegistro();
}

TfrmCadastroEntidades::~TfrmCadastroEntidades() = default;

// Creates the combo lists, the sub-lists and the expenses helper, and connects them to the current
// person. The combo lists are not opened here: two are opened by the constructor and the rest by
// AoExpandir.
void TfrmCadastroEntidades::ConstruirListas()
{
    // Binds the combo to its field and creates the list that fills it, so both use the same field
    // name. The text column is TDESCRICAO unless the caller names another, such as TSIGLA for
    // states.
    const auto lista = [this](QComboBox *combo, const char *campo, const char *consulta, const char *texto = "TDESCRICAO") {
        Vincular(combo, QString::fromLatin1(campo));
        return new ListaConsulta(combo, cdsCadastro, QString::fromLatin1(campo), QString::fromLatin1(consulta),
                                 QString::fromLatin1(texto));
    };
    m_profissoes = lista(ui->cboProfissao, "NCHPROFISSAO", "TBD_ProfissoesEntidades.SQLListaProfissoesEntidades");
    m_respostas = lista(ui->cboComoConheceuEmpresa, "NCHCOMO_CONHECEU_EMPRESA",
                        "TBD_ComoConheceuEmpresa.SQLComoConheceuEmpresa");
    m_estadosCTPS = lista(ui->cboUFCTPS, "NCHESTADO_CTPS", "TBD_Estados.SQLListaEstados", "TSIGLA");
    m_horarios = lista(ui->cboHorarioTrabalho, "NCHHORARIO_TRABALHO", "TBD_HorariosTrabalho.SQLListaHorarios");
    // The job of an employee and the function of a self-employed person are the same field filled
    // by the same query, shown in two panels through separate lists.
    m_cargos = lista(ui->cboCargoFuncionario, "NCHCARGO_FUNCIONARIO", "TBD_CargosFuncionarios.SQLListaCargos");
    m_funcoes = lista(ui->cboFuncaoDesempenhada, "NCHCARGO_FUNCIONARIO", "TBD_CargosFuncionarios.SQLListaCargos");
    m_condicoesPagar = lista(ui->cboCondicaoPagamentoPadraoDebito, "NCHCOND_PAG_PADRAO_PAGAR",
                             "TBD_CondicoesPagamento.SQLListaCondicoesPagamento");
    m_condicoesReceber = lista(ui->cboCondicaoPagamentoPadraoCredito, "NCHCOND_PAG_PADRAO_RECEBER",
                               "TBD_CondicoesPagamento.SQLListaCondicoesPagamento");
    m_tabelasPreco = lista(ui->cboTabelaPreco, "NCHTABELA_PRECO", "TBD_TabelasPrecos.SQLListaTabelasPreco");
    m_gruposPagamento = lista(ui->cboGrupoContaPagamento, "NCHGRUPO_CONTA_DEBITO", "TBD_GrupoConta.SQLListaGrupoConta",
                              "GRUPOCONTA");
    m_gruposRecebimento = lista(ui->cboGrupoContaRecebimento, "NCHGRUPO_CONTA_CREDITO",
                                "TBD_GrupoConta.SQLListaGrupoConta", "GRUPOCONTA");
    m_bancos = lista(ui->cboBanco, "NCHBANCO", "TBD_Bancos.SQLListaBancos");
    for (QComboBox *combo : {ui->cboHorarioTrabalho, ui->cboCargoFuncionario, ui->cboFuncaoDesempenhada})
        LimparComDelete(combo);
    // Watched for focus: eventFilter answers by opening the tree of account groups.
    for (QComboBox *combo : {ui->cboGrupoContaPagamento, ui->cboGrupoContaRecebimento})
        combo->installEventFilter(this);

    m_enderecos = new SubListaRegistro(this, QStringLiteral("TBD_EnderecosEntidades.SQLPesquisa"), ui->grdEnderecos,
                                       {{QStringLiteral("TIPO_ENDERECO"), QStringLiteral("Tipo do Endereço"), 0},
                                        {QStringLiteral("LOGRADOURO"), QStringLiteral("Logradouro"), 200},
                                        {QStringLiteral("TNUMERO"), QStringLiteral("Número"), 0},
                                        {QStringLiteral("BAIRRO"), QStringLiteral("Bairro"), 0},
                                        {QStringLiteral("CIDADE"), QStringLiteral("Cidade"), 0},
                                        {QStringLiteral("ESTADO"), QStringLiteral("Estado"), 0},
                                        {QStringLiteral("PAIS"), QStringLiteral("País"), 0},
                                        {QStringLiteral("TCEP"), QStringLiteral("CEP"), 0},
                                        {QStringLiteral("TCOMPLEMENTO"), QStringLiteral("Complemento"), 0}});
    m_enderecos->Botoes(ui->btnAdicionarEndereco, ui->btnAlterarEndereco, ui->btnExcluirEndereco);
    m_contatos = new SubListaRegistro(this, QStringLiteral("TBD_Contatos.SQLListaContatos"), ui->grdContatos,
                                      {{QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 180},
                                       {QStringLiteral("TTELEFONE"), QStringLiteral("Telefone"), 0},
                                       {QStringLiteral("TTELEFONE_COMERCIAL"), QStringLiteral("Tel. Comercial"), 0},
                                       {QStringLiteral("TRAMAL"), QStringLiteral("Ramal"), 0},
                                       {QStringLiteral("TFAX"), QStringLiteral("Fax"), 0},
                                       {QStringLiteral("TCELULAR"), QStringLiteral("Celular"), 0},
                                       {QStringLiteral("TEMAIL"), QStringLiteral("E-mail"), 0}});
    m_contatos->Botoes(ui->btnAdicionarContato, ui->btnEditarContato, ui->btnExcluirContato);
    m_passaportes = new SubListaRegistro(this, QStringLiteral("TBD_PassaportesEntidade.SQLListaPassaportesEntidade"),
                                         ui->grdPassaportes,
                                         {{QStringLiteral("TNUMERO_PASSAPORTE"), QStringLiteral("Número do Passaporte"), 180},
                                          {QStringLiteral("DDATA_EXPEDICAO"), QStringLiteral("Data da Expedição"), 0},
                                          {QStringLiteral("DDATA_VENCIMENTO"), QStringLiteral("Data de Vencimento"), 0}});
    m_passaportes->Botoes(ui->btnAdicionarPassaporte, ui->btnEditarPassaporte, ui->btnExcluirPassaporte);
    m_multas = new SubListaRegistro(this, QStringLiteral("TBD_Multas.SQLMultasEntidade"), ui->grdMultas,
                                    {{QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 160},
                                     {QStringLiteral("DESCRICAO_TIPO_MULTA"), QStringLiteral("Tipo da Multa"), 0},
                                     {QStringLiteral("TNUMERO_MULTA"), QStringLiteral("Nº da Multa"), 0},
                                     {QStringLiteral("DDATA_MULTA"), QStringLiteral("Data da Multa"), 0},
                                     {QStringLiteral("NPONTUACAO_MULTA"), QStringLiteral("Pontos"), 0},
                                     {QStringLiteral("NVALOR_MULTA"), QStringLiteral("Valor da Multa"), 0},
                                     {QStringLiteral("LANCADA"), QStringLiteral("Lanç. Financeiro"), 0}});
    m_multas->Botoes(ui->btnAdicionarMulta, ui->btnEditarMulta, ui->btnExcluirMulta);
    connect(m_multas->Dados(), &TClientDataSet::dadosRecarregados, this, [this] {
        TOrvikClientDataSet *multas = m_multas->Dados();
        if (!multas->Active())
            return;
        FormatarCampos({multas->FieldByName(QStringLiteral("NVALOR_MULTA"))}, cfDinheiro);
    });
    const QList<ColunaGrade> colunasDocumentos{{QStringLiteral("CLC_TIPO"), QStringLiteral("Tipo"), 0},
                                               {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 200},
                                               {QStringLiteral("DDATA_DOCUMENTO"), QStringLiteral("Data"), 0},
                                               {QStringLiteral("DDATA_VENCIMENTO"), QStringLiteral("Vencimento"), 0}};
    m_documentos = new SubListaRegistro(this, QStringLiteral("TBD_DocsExamesFuncionarios.SQLCadastro"), ui->grdDocumentos,
                                        colunasDocumentos);
    // One set of rows feeds two grids, the employee's and the self-employed person's, so a change
    // made from either panel appears in both and they share the current row.
    m_documentos->MostrarTambemEm(ui->grdDocumentosAutonomo, colunasDocumentos);
    m_documentos->Botoes(ui->btnAdicionarDocExamesVacinas, ui->btnEditarDocExamesVacinas,
                         ui->btnExcluirDocExamesVacinas);
    // Computes the text shown for the type of each document: 0 gives "Documento", 1 "Exame", 2
    // "Vacina", and another number an empty text. ExcluirDocumento uses the same text in its
    // question.
    m_documentos->Dados()->OnCalcFields = [](TClientDataSet &d) {
        static const char *const tipos[] = {"Documento", "Exame", "Vacina"};
        const int tipo = d.FieldByName(QStringLiteral("NTIPO"))->AsInteger();
        d.FieldByName(QStringLiteral("CLC_TIPO"))
            ->SetAsString(tipo >= 0 && tipo < int(std::size(tipos)) ? QString::fromUtf8(tipos[tipo]) : QString());
    };
    CriarCampoCalculado(m_documentos->Dados(), QStringLiteral("CLC_TIPO"), ftString, 40);
    m_advertencias = new SubListaRegistro(this, QStringLiteral("TBD_AdvertenciasFuncionarios.SQLCadastro"),
                                          ui->grdAdvertencias,
                                          {{QStringLiteral("DDATA_ADVERTENCIA"), QStringLiteral("Data"), 0},
                                           {QStringLiteral("TDESCRICAO"), QStringLiteral("Descrição"), 260}});
    m_advertencias->Botoes(ui->btnAdicionarAdvertencias, ui->btnEditarAdvertencias, ui->btnExcluirAdvertencias);
    // The lists follow the person on screen; those of the employee and
    // self-employed panels only where the kind shows them.
    m_enderecos->Seguir(cdsCadastro, parametroEntidade);
    m_contatos->Seguir(cdsCadastro, parametroEntidade);
    m_passaportes->Seguir(cdsCadastro, parametroEntidade);
    // For the other kinds these lists never follow the person, so they are not read for panels
    // that stay hidden.
    if (tipoEntidade == teFuncionario || tipoEntidade == teAutonomos) {
        m_multas->Seguir(cdsCadastro, QStringLiteral("CHAVE_ENTIDADE"));
        m_documentos->Seguir(cdsCadastro, parametroFuncionario);
    }
    if (tipoEntidade == teFuncionario)
        m_advertencias->Seguir(cdsCadastro, parametroFuncionario);
    // Moving to another row or reloading a list can change whether there is a row to edit or
    // delete, so both signals recompute the buttons.
    for (SubListaRegistro *sublista : {m_enderecos, m_contatos, m_passaportes, m_multas, m_documentos, m_advertencias}) {
        connect(sublista->Dados(), &TClientDataSet::registroAtualMudou, this, &TfrmCadastroEntidades::AtualizarBotoesListas);
        connect(sublista->Dados(), &TClientDataSet::dadosRecarregados, this, &TfrmCadastroEntidades::AtualizarBotoesListas);
    }

    // The helper gets functions and not values because the current person changes while it lives.
    // Key and job come back as 0 and the name as empty when there is no record, and the key is
    // also 0 while one is being inserted.
    m_despesas = new DespesasEntidade(
        this,
        {ui->dtpDespesasDe, ui->dtpDespesasAte, ui->chkSomenteAbertas, ui->grdDespesas, ui->edtTotalPago,
         ui->edtTotalEmAberto, ui->btnLancarDespesas, ui->btnVerificarComissao, ui->btnImprimirComissao,
         ui->mnuAbrirConta, ui->mnuDesfazerLancamento, ui->mnuLancarSalarioSobreComissao},
        [this] { return ChavePessoa(); },
        [this] { return TemRegistro() ? cdsCadastro->GetStr(Ids::CampoDescricao) : QString(); },
        [this] { return TemRegistro() ? cdsCadastro->GetInt(campoCargo) : 0; });
    mnuDespesas = new QMenu(this);
    mnuDespesas->setObjectName(QStringLiteral("mnuDespesas"));
    mnuDespesas->addActions({ui->mnuAbrirConta, ui->mnuDesfazerLancamento, ui->mnuLancarSalarioSobreComissao});
    // The position arrives in coordinates of the grid's viewport, not of the whole widget, which
    // is why the viewport does the conversion to screen coordinates.
    ui->grdDespesas->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->grdDespesas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &p) { mnuDespesas->popup(ui->grdDespesas->viewport()->mapToGlobal(p)); });

    // Loads a panel's lists when it opens, so that showing the form does not cost a query for each
    // panel. Collapsing does nothing.
    for (PainelRecolhivel *painel : ui->cpgCadastro->paineis()) {
        connect(painel, &PainelRecolhivel::recolhidoMudou, this, [this, painel](bool recolhido) {
            if (!recolhido)
                executar([this, painel] { AoExpandir(painel); });
        });
    }
}

// Connects the buttons and menu entries. The click actions run inside executar, and buttons that
// open another module are enabled only if that module offers the entry.
void TfrmCadastroEntidades::LigarBotoes()
{
    const auto ligar = [this](QAbstractButton *botao, auto acao) {
        connect(botao, &QAbstractButton::clicked, this, [this, acao] { executar([this, acao] { (this->*acao)(); }); });
    };
    using F = TfrmCadastroEntidades;
    DefinirPesquisa([this] { btnLocalizarClick(); });
    ligar(ui->btnAnexos, &F::btnAnexosClick);
    ligar(ui->btnProfissaoEntidade, &F::btnProfissaoEntidadeClick);
    ligar(ui->btnComoNosConheceu, &F::btnComoNosConheceuClick);
    ligar(ui->btnAdicionarEndereco, &F::btnAdicionarEnderecoClick);
    ligar(ui->btnAlterarEndereco, &F::btnAlterarEnderecoClick);
    ligar(ui->btnExcluirEndereco, &F::btnExcluirEnderecoClick);
    ligar(ui->btnAdicionarContato, &F::btnAdicionarContatoClick);
    ligar(ui->btnEditarContato, &F::btnEditarContatoClick);
    ligar(ui->btnExcluirContato, &F::btnExcluirContatoClick);
    ligar(ui->btnAdicionarPassaporte, &F::btnAdicionarPassaporteClick);
    ligar(ui->btnEditarPassaporte, &F::btnEditarPassaporteClick);
    ligar(ui->btnExcluirPassaporte, &F::btnExcluirPassaporteClick);
    ligar(ui->btnAdicionarMulta, &F::btnAdicionarMultaClick);
    ligar(ui->btnEditarMulta, &F::btnEditarMultaClick);
    ligar(ui->btnExcluirMulta, &F::btnExcluirMultaClick);
    ligar(ui->btnExcluirAdvertencias, &F::btnExcluirAdvertenciasClick);
    ligar(ui->btnControleRegistroPonto, &F::btnControleRegistroPontoClick);
    // Opens the document form for both panels. Key 0 means a new document; when editing, the key
    // is read at the click, so it is that of the row selected then. The last flag limits the
    // self-employed panel to documents, without exams or vaccines.
    const auto documento = [this](QAbstractButton *botao, bool novo, bool somenteDocumentos) {
        connect(botao, &QAbstractButton::clicked, this, [this, novo, somenteDocumentos] {
            executar([this, novo, somenteDocumentos] { AbrirDocumento(novo ? 0 : m_documentos->Chave(), somenteDocumentos); });
        });
    };
    documento(ui->btnAdicionarDocExamesVacinas, true, false);
    documento(ui->btnEditarDocExamesVacinas, false, false);
    documento(ui->btnAdicionarDocumentoAutonomo, true, true);
    documento(ui->btnAlterarDocumentoAutonomo, false, true);
    for (QAbstractButton *excluir : {ui->btnExcluirDocExamesVacinas, ui->btnExcluirDocumentoAutonomo})
        connect(excluir, &QAbstractButton::clicked, this, [this] { executar([this] { ExcluirDocumento(); }); });
    connect(ui->btnAdicionarAdvertencias, &QAbstractButton::clicked, this,
            [this] { executar([this] { AbrirAdvertencia(0); }); });
    connect(ui->btnEditarAdvertencias, &QAbstractButton::clicked, this,
            [this] { executar([this] { AbrirAdvertencia(m_advertencias->Chave()); }); });
    connect(ui->cboTipoPessoa, &QComboBox::currentIndexChanged, this, [this] { executar([this] { cboTipoPessoaChange(); }); });
    connect(ui->chkDataNascimento, &QCheckBox::toggled, this,
            [this] { AjustarData(ui->chkDataNascimento, ui->dtpDataNascimento); });
    connect(ui->chkDataExpedicao, &QCheckBox::toggled, this,
            [this] { AjustarData(ui->chkDataExpedicao, ui->dtpDataExpedicao); });
    // The dismissal or contract end shows with its box.
    connect(ui->chkFuncionarioDemitido, &QCheckBox::toggled, this, [this](bool marcado) {
        ui->lblDataDemissaoFuncionario->setVisible(marcado);
        ui->dtpDataDemissaoFuncionario->setVisible(marcado);
    });
    // Reacts to a change of the box. ControlarDadosFuncionario sets the same visibility when a
    // record is shown, since a box that keeps its state sends no signal.
    connect(ui->chkContratoEncerrado, &QCheckBox::toggled, this, [this](bool marcado) {
        ui->lblDataEncerramentoContrato->setVisible(marcado);
        ui->dtpDataEncerramentoContrato->setVisible(marcado);
    });

    // The actions of other modules' entries this installation offers.
    const TMetodosFinanceiro *financeiro = RegistroDoModulo<TMetodosFinanceiro>();
    const TMetodosFuncionarios *funcionarios = RegistroDoModulo<TMetodosFuncionarios>();
    const TMetodosVendas *vendas = RegistroDoModulo<TMetodosVendas>();
    // Wires a button to an entry of another module and reads up to two lists again after it
    // returns, so new rows can be picked at once. A null list is skipped, and a button whose entry
    // is not offered stays disabled.
    const auto outroModulo = [this](QAbstractButton *botao, bool disponivel, auto entrada, ListaConsulta *l1,
                                    ListaConsulta *l2) {
        botao->setEnabled(disponivel);
        connect(botao, &QAbstractButton::clicked, this, [this, entrada, l1, l2] {
            executar([entrada, l1, l2] {
                entrada();
                for (ListaConsulta *l : {l1, l2}) {
                    if (l)
                        l->reler();
                }
            });
        });
    };
    // Remembered for eventFilter, which opens the group tree only where the financial module
    // offers the selector.
    m_seletorGrupoConta = EntradaDisponivel(financeiro, &TMetodosFinanceiro::ObterGrupoConta);
    const bool condicoes = EntradaDisponivel(financeiro, &TMetodosFinanceiro::CondicoesPagamento);
    const auto abrirCondicoes = [] { DllFinanceiro()->CondicoesPagamento(); };
    // Both buttons open the same registry of conditions, so either one refreshes the payable and
    // the receivable list. The account group buttons below work the same way.
    outroModulo(ui->btnAdicionarCondPagamento, condicoes, abrirCondicoes, m_condicoesPagar, m_condicoesReceber);
    outroModulo(ui->btnAdicionarCondPagamento2, condicoes, abrirCondicoes, m_condicoesPagar, m_condicoesReceber);
    const bool grupos = EntradaDisponivel(financeiro, &TMetodosFinanceiro::AbrirGrupoContas);
    const auto abrirGrupos = [] { DllFinanceiro()->AbrirGrupoContas(); };
    outroModulo(ui->btnAdicionarGrupoContaPagamento, grupos, abrirGrupos, m_gruposPagamento, m_gruposRecebimento);
    outroModulo(ui->btnAdicionarGrupoContaRecebimento, grupos, abrirGrupos, m_gruposPagamento, m_gruposRecebimento);
    outroModulo(ui->btnAdicionarBanco, EntradaDisponivel(financeiro, &TMetodosFinanceiro::AbrirBancos),
                [] { DllFinanceiro()->AbrirBancos(); }, m_bancos, nullptr);
    outroModulo(ui->btnTabelasPrecos, EntradaDisponivel(vendas, &TMetodosVendas::CadastroTabelasPrecos),
                [] { DllVendas()->CadastroTabelasPrecos(); }, m_tabelasPreco, nullptr);
    ui->btnControleRegistroPonto->setEnabled(EntradaDisponivel(funcionarios, &TMetodosFuncionarios::ControleRegistroPonto));
    // Keeps the module's answer apart from the enabled state, which AtualizarBotoesListas rewrites
    // with the record. Without it, a button disabled for lack of a record could not be told from
    // one whose module is absent.
    ui->btnControleRegistroPonto->setProperty("disponivel", ui->btnControleRegistroPonto->isEnabled());

    connect(ui->btnLancarDespesas, &QAbstractButton::clicked, this,
            [this] { executar([this] { m_despesas->btnLancarDespesasClick(); }); });
    connect(ui->btnVerificarComissao, &QAbstractButton::clicked, this,
            [this] { executar([this] { m_despesas->btnVerificarComissaoClick(); }); });
    connect(ui->btnImprimirComissao, &QAbstractButton::clicked, this,
            [this] { executar([this] { m_despesas->btnImprimirComissaoClick(); }); });
    connect(ui->mnuAbrirConta, &QAction::triggered, this, [this] { executar([this] { m_despesas->mnuAbrirContaClick(); }); });
    connect(ui->mnuDesfazerLancamento, &QAction::triggered, this,
            [this] { executar([this] { m_despesas->mnuDesfazerLancamentoClick(); }); });
    connect(ui->mnuLancarSalarioSobreComissao, &QAction::triggered, this,
            [this] { executar([this] { m_despesas->mnuLancarSalarioSobreComissaoClick(); }); });
}

bool TfrmCadastroEntidades::TemRegistro() const
{
    return cdsCadastro->Active() && !cdsCadastro->IsEmpty();
}

bool TfrmCadastroEntidades::EditandoOuInserindo() const
{
    return cdsCadastro->State() == dsInsert || cdsCadastro->State() == dsEdit;
}

// Gives 0 with no record or while one is being inserted, because an unsaved person has no key that
// other rows could point to. Callers take 0 as no person.
int TfrmCadastroEntidades::ChavePessoa() const
{
    return TemRegistro() && cdsCadastro->State() != dsInsert ? ChaveCadastro() : 0;
}

void TfrmCadastroEntidades::showEvent(QShowEvent *event)
{
    TfrmCadastroPadrao::showEvent(event);
    // showEvent comes again each time the window is shown after being hidden. The flag keeps the
    // panels as the user left them after the first time.
    if (m_mostrado)
        return;
    m_mostrado = true;
    executar([this] { FormShow(); });
}

void TfrmCadastroEntidades::FormShow()
{
    RecolherTodosExpandir(ui->ctgDadosPessoais);
}

void TfrmCadastroEntidades::RecolherTodosExpandir(PainelRecolhivel *painel)
{
    // Collapses everything first, so that exactly the given panel is left open. AbortarDocumento
    // and the checks before saving use this to bring the widget in question into view.
    ui->cpgCadastro->recolherTodos();
    painel->setRecolhido(false);
}

// ---- Person type and dates --------------------------------------------------------------

void TfrmCadastroEntidades::cboTipoPessoaChange()
{
    // Adapts labels, masks and visible fields to the person type. It runs when the user changes
    // the combo and also directly from ControlarEdicao, which blocks the combo's signal. A blank
    // combo changes nothing.
    const int tipo = ui->cboTipoPessoa->currentIndex();
    if (tipo < 0)
        return;
    const bool fisica = tipo == tpFisica;
    ui->lblCNPJCPF->setText(fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ"));
    if (cdsCadastro->Active())
        FormatarCampos({cdsCadastro->FieldByName(campoCPFCNPJ)}, fisica ? cfCPF : cfCNPJ);
    ui->lblIERG->setText(fisica ? QStringLiteral("RG") : QStringLiteral("IE"));
    ui->lblNomeFantasia->setText(fisica ? QStringLiteral("Apelido") : QStringLiteral("Nome fantasia"));
    ui->btnOutrasIEs->setVisible(!fisica);
    for (QWidget *w : std::initializer_list<QWidget *>{
             ui->lblSexo, ui->cboSexo, ui->lblDataNascimento, ui->chkDataNascimento, ui->lblDataExpedicao,
             ui->chkDataExpedicao, ui->lblOrgaoExpedidor, ui->edtOrgaoExpedidor, ui->lblNacionalidade,
             ui->edtNacionalidade, ui->lblNaturalidade, ui->edtNaturalidade, ui->lblProfissao, ui->cboProfissao,
             ui->btnProfissaoEntidade})
        w->setVisible(fisica);
    // The date pickers depend on their check boxes, whose visibility was just changed above, so
    // they are adjusted last. For a company both disappear along with the boxes.
    AjustarData(ui->chkDataNascimento, ui->dtpDataNascimento);
    AjustarData(ui->chkDataExpedicao, ui->dtpDataExpedicao);
}

// Uses isVisibleTo instead of isVisible: the question is whether the box would show inside its
// panel. isVisible is false while the form is not yet on screen or the panel is collapsed, and
// would hide the picker wrongly.
void TfrmCadastroEntidades::AjustarData(QCheckBox *marcador, QDateEdit *editorData)
{
    // An unchecked date shows only its check box.
    editorData->setVisible(marcador->isVisibleTo(ui->ctgDadosPessoais) && marcador->isChecked());
}

void TfrmCadastroEntidades::MostrarDatas()
{
    const std::pair<QCheckBox *, QDateEdit *> datas[] = {{ui->chkDataNascimento, ui->dtpDataNascimento},
                                                         {ui->chkDataExpedicao, ui->dtpDataExpedicao}};
    const QString campos[] = {campoNascimento, campoExpedicaoRG};
    // A new record's dates are null until a save writes them, so one back in
    // insert after a failed save shows what was chosen.
    for (int i = 0; i < 2; ++i) {
        // Without a stored date the picker is set to today and its box unchecked. The date
        // therefore means nothing by itself: DataDoMarcador saves null for an unchecked box.
        const TField *campo = TemRegistro() ? cdsCadastro->FindField(campos[i]) : nullptr;
        const bool comData = !DataNula(campo);
        datas[i].second->setDate(comData ? campo->AsDateTime().date() : QDate::currentDate());
        datas[i].first->setChecked(comData);
    }
}

// ---- Edit state -----------------------------------------------------------------------------

void TfrmCadastroEntidades::ControlarEdicao()
{
    // Brings the unbound widgets in line with the record and the edit state. It runs when an edit
    // starts, after a save, after a cancel and once from the constructor through AplicarPermissoes
    // or the base class.
    if (!m_pronto)
        return;
    MostrarDatas();
    const bool comRegistro = TemRegistro();
    {
        // The combo is set from the record, not by the user, so its change signal is held back.
        // The same is done for the person type below, and cboTipoPessoaChange is then called once
        // when everything is in place.
        const QSignalBlocker bloqueio(ui->cboSexo);
        ui->cboSexo->setCurrentIndex(comRegistro ? cdsCadastro->FieldByName(campoSexo)->AsInteger() : 0);
    }
    {
        const QSignalBlocker bloqueio(ui->cboTipoPessoa);
        ui->cboTipoPessoa->setCurrentIndex(comRegistro ? cdsCadastro->FieldByName(campoTipoPessoa)->AsInteger() : 0);
    }
    cboTipoPessoaChange();
    // The type of a saved person never changes.
    ui->cboTipoPessoa->setEnabled(cdsCadastro->State() == dsInsert);
    ControlarDadosFuncionario();
    // Attachments are stored against the person's key, which a record being inserted does not have
    // yet.
    ui->btnAnexos->setEnabled(comRegistro && cdsCadastro->State() != dsInsert);
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::ControlarDadosFuncionario()
{
    m_despesas->HabilitarComissao(m_permissaoComissao);
    // True when there is no record at all, not when one is being inserted. In that case the
    // pickers show today and the dismissal widgets are hidden.
    const bool novo = !TemRegistro();
    const auto mostrar = [&](QDateEdit *editorData, const QString &campo) {
        const TField *f = novo ? nullptr : cdsCadastro->FindField(campo);
        editorData->setDate(!DataNula(f) ? f->AsDateTime().date() : QDate::currentDate());
    };
    // Fills the employee's and the self-employed person's pickers from the same two fields. Only
    // the pair of the form's own kind is read back when saving.
    mostrar(ui->dtpDataAdmissaoFuncionario, campoAdmissao);
    mostrar(ui->dtpDataInicioContrato, campoAdmissao);
    mostrar(ui->dtpDataDemissaoFuncionario, campoDemissao);
    mostrar(ui->dtpDataEncerramentoContrato, campoDemissao);
    const bool demitido = !novo && cdsCadastro->FieldByName(campoDemitido)->AsInteger() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{ui->lblDataDemissaoFuncionario, ui->dtpDataDemissaoFuncionario,
                                                       ui->lblDataEncerramentoContrato, ui->dtpDataEncerramentoContrato})
        w->setVisible(demitido);
}

// Sets the buttons of the lists by two different rules. Addresses and contacts need a record and
// the right to change it, even during an insert, because their add buttons save the person first.
// Passports, fines, documents and warnings need the person to be in edit, so they are off during
// an insert.
void TfrmCadastroEntidades::AtualizarBotoesListas()
{
    if (!m_pronto)
        return;
    const bool comRegistro = TemRegistro();
    const bool alterar = comRegistro && FPermissaoAlterar;
    m_enderecos->HabilitarBotoes(alterar, alterar);
    m_contatos->HabilitarBotoes(alterar, alterar);
    // These lists change only while the person itself is being changed.
    const bool editando = comRegistro && cdsCadastro->State() == dsEdit;
    for (SubListaRegistro *lista : {m_passaportes, m_multas, m_documentos, m_advertencias})
        lista->HabilitarBotoes(editando, editando);
    ui->btnAdicionarDocumentoAutonomo->setEnabled(editando);
    // The sub-list's own buttons were registered through Botoes; those of the self-employed panel
    // were not, so the need for a selected row is checked here.
    ui->btnAlterarDocumentoAutonomo->setEnabled(editando && m_documentos->TemLinha());
    ui->btnExcluirDocumentoAutonomo->setEnabled(editando && m_documentos->TemLinha());
    ui->btnControleRegistroPonto->setEnabled(ui->btnControleRegistroPonto->property("disponivel").toBool()
                                             && comRegistro);
}

void TfrmCadastroEntidades::AoMudarRegistro()
{
    // Stops during an edit or insert: reloading the categories would throw away ticks the user has
    // made but not saved yet.
    if (!m_pronto || EditandoOuInserindo())
        return;
    CarregarCategorias();
    // isVisibleTo also holds before the form is on screen, so what counts is whether this kind and
    // user have the panel. The period starts from the server's date, not from this computer's
    // clock.
    if (ui->ctgDespesasFuncionario->isVisibleTo(this))
        m_despesas->DefinirPeriodo(DataHoraServidor().date());
    AtualizarBotoesListas();
}

// Opens the lists of the panel just expanded, again on each expansion, so they pick up changes
// made meanwhile. Panels not named here have nothing to load at this point.
void TfrmCadastroEntidades::AoExpandir(PainelRecolhivel *painel)
{
    if (painel == ui->ctgConfiguracoesFinanceiras) {
        // For both groups and conditions, TIPO 2 selects the paying side and 1 the receiving side.
        m_gruposPagamento->abrir({AddParamInt(QStringLiteral("TIPO"), 2)});
        m_gruposRecebimento->abrir({AddParamInt(QStringLiteral("TIPO"), 1)});
        m_condicoesPagar->abrir({AddParamInt(QStringLiteral("TIPO"), 2)});
        m_condicoesReceber->abrir({AddParamInt(QStringLiteral("TIPO"), 1)});
        m_tabelasPreco->abrir();
    } else if (painel == ui->ctgDadosBancarios) {
        m_bancos->abrir();
    } else if (painel == ui->ctgDadosFuncionario) {
        m_horarios->abrir();
        m_cargos->abrir();
        // The work card's state must be a Brazilian one, so the key of Brazil is asked for first
        // and passed as the country of the states query.
        m_estadosCTPS->abrir({AddParamInt(QStringLiteral("PAIS"), MetodoToInt(QStringLiteral("TBD_Paises.SQLLocalizarBrasil")))});
    } else if (painel == ui->ctgDadosAutonomo) {
        m_funcoes->abrir();
        m_documentos->Atualizar();
    } else if (painel == ui->ctgDespesasFuncionario) {
        m_despesas->Recarregar();
    }
}

// ---- Categories ---------------------------------------------------------------------------

void TfrmCadastroEntidades::CarregarCategorias()
{
    QListWidget *lista = ui->clbTiposEntidade;
    // Rebuilds the ticks from what is stored, dropping unsaved ones. Items are added in enum order
    // so that the row number equals the kind, which GravarNoServidor depends on.
    lista->clear();
    const bool inserindo = cdsCadastro->State() == dsInsert;
    const int pessoa = ChavePessoa();
    for (int tipo = teCliente; tipo <= teAutonomos; ++tipo) {
        auto *item = new QListWidgetItem(TextoTipoEntidade(tipo), lista);
        // During an insert ChavePessoa() is 0, so only the form's own kind is ticked and no
        // relation is looked up. For a saved person one lookup is made for each kind.
        const bool ligado = (inserindo && tipo == tipoEntidade)
                            || (pessoa != 0
                                && TRelacionamentoEntidades::LocalizarRelacaoEntidade(pessoa, TTipoEntidade(tipo)) != 0);
        item->setCheckState(ligado ? Qt::Checked : Qt::Unchecked);
        // The form's own kind can be neither unchecked nor checked.
        item->setFlags(tipo == tipoEntidade ? Qt::ItemIsSelectable : Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    }
}

int TfrmCadastroEntidades::GravarNoServidor(int aChave, const QByteArray &aDelta)
{
    // The parameters are positional: record key, form kind, changes, then one boolean for each
    // kind in enum order. For a supplier also ticked as a customer, the booleans are true, true
    // and then five times false.
    TMetodosRest::TParametrosChamada parametros{AddParamInt(aChave), AddParamInt(tipoEntidade),
                                                AddParamStr(QString::fromUtf8(aDelta))};
    for (int tipo = teCliente; tipo <= teAutonomos; ++tipo) {
        const QListWidgetItem *item = ui->clbTiposEntidade->item(tipo);
        // The form's own kind is sent as true whatever its item says, so saving here cannot take
        // away the kind the form was opened for.
        parametros.append(AddParamBln(tipo == tipoEntidade || (item && item->checkState() == Qt::Checked)));
    }
    return TMetodosRest::RestToInt(QStringLiteral("TdmServerEntidades/GravarEntidade"), parametros, true);
}

// ---- Saving ---------------------------------------------------------------------------------

void TfrmCadastroEntidades::btnGravarClick()
{
    // Every check runs first; the record and its kinds then go in one request.
    TfrmCadastroPadrao::btnGravarClick();
    // Read again after the save, so the ticks show the relations now stored for the person.
    CarregarCategorias();
}

void TfrmCadastroEntidades::btnAlterarClick()
{
    TfrmCadastroPadrao::btnAlterarClick();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnCancelarClick()
{
    TfrmCadastroPadrao::btnCancelarClick();
    // The ticks are not part of the record, so cancelling the record does not undo them; they are
    // read back from the server. ControlarEdicao does the same for the other unbound widgets, and
    // both need the edit to be over already.
    CarregarCategorias();
    ControlarEdicao();
}

void TfrmCadastroEntidades::cdsCadastroAfterInsert()
{
    TfrmCadastroPadrao::cdsCadastroAfterInsert();
    // Starts the two conditions at 0, the form an unset condition has while editing; it is saved
    // as null.
    cdsCadastro->FieldByName(campoCondicaoPagar)->SetAsInteger(0);
    cdsCadastro->FieldByName(campoCondicaoReceber)->SetAsInteger(0);
    // With the record in insert, this ticks only the form's own kind and removes the ticks of the
    // person shown before.
    CarregarCategorias();
}

void TfrmCadastroEntidades::cdsCadastroAfterPost()
{
    TfrmCadastroPadrao::cdsCadastroAfterPost();
    ControlarEdicao();
}

// Opens the panel where the missing document can be added, puts the focus on its add button and
// then aborts the save. Kinds without a documents panel just get all panels collapsed. The name
// replaces %1 in the message.
void TfrmCadastroEntidades::AbortarDocumento(const QString &mensagem, const QString &documento)
{
    if (tipoEntidade == teFuncionario) {
        RecolherTodosExpandir(ui->ctgDadosFuncionario);
        Foco(ui->btnAdicionarDocExamesVacinas);
    } else if (tipoEntidade == teAutonomos) {
        RecolherTodosExpandir(ui->ctgDadosAutonomo);
        Foco(ui->btnAdicionarDocumentoAutonomo);
    } else {
        ui->cpgCadastro->recolherTodos();
    }
    TMensagens::Abortar(mensagem.arg(documento));
}

// Works in two stages: first all the checks, each of which may abort, then the writes into the
// record. New checks belong in the first stage, so that a refused save does not leave half of the
// fields already changed.
void TfrmCadastroEntidades::cdsCadastroBeforePost()
{
    TfrmCadastroPadrao::cdsCadastroBeforePost();
    // Must come before the checks, because they read the fields and the last text typed may still
    // be only in its edit.
    EscreverEdicoes();
    TConfiguracoes &cadastros = dm->Instancia()->Configuracoes().Cadastros();
    const int tipoPessoa = ui->cboTipoPessoa->currentIndex();
    if (tipoPessoa < 0) {
        Foco(ui->cboTipoPessoa);
        TMensagens::Abortar(QStringLiteral("Favor informar o tipo de pessoa"));
    }
    const bool fisica = tipoPessoa == tpFisica;
    const QString documento = cdsCadastro->FieldByName(campoCPFCNPJ)->AsString();
    // Only digits count, so a mask with nothing typed in it is empty. A number that is present has
    // to be valid whatever the settings say; the setting only decides whether it may be missing.
    if (!Numeros(documento).isEmpty()) {
        if (!ValidarCPFCNPJ(documento)) {
            Foco(ui->edtCNPJCPF);
            throw EAbort(QString());
        }
    } else if (cadastros.AsBoolean(QStringLiteral("LCPF_CNPJ_OBRIGATORIO"))) {
        Foco(ui->edtCNPJCPF);
        TMensagens::Abortar(QStringLiteral("Favor informar o %s."), {fisica ? QStringLiteral("CPF") : QStringLiteral("CNPJ")});
    }
    // The self-employed person's CNPJ is optional, but once it has digits it must be valid. Its
    // panel may be collapsed, so it is opened before the focus goes to the edit.
    if (tipoEntidade == teAutonomos) {
        const QString cnpj = cdsCadastro->FieldByName(campoCNPJAutonomo)->AsString();
        if (!Numeros(cnpj).isEmpty() && !ValidarCPFCNPJ(cnpj)) {
            RecolherTodosExpandir(ui->ctgDadosAutonomo);
            Foco(ui->edtCNPJAutonomo);
            throw EAbort(QString());
        }
    }
    // Only digits count: an identity typed with letters alone is empty.
    if (Numeros(cdsCadastro->FieldByName(campoRGIE)->AsString()).isEmpty()
        && cadastros.AsBoolean(QStringLiteral("LRG_IE_OBRIGATORIO"))) {
        Foco(ui->edtIERG);
        TMensagens::Abortar(QStringLiteral("Favor informar o %s."), {fisica ? QStringLiteral("RG") : QStringLiteral("IE")});
    }
    if (Numeros(cdsCadastro->FieldByName(campoTelefone)->AsString()).isEmpty()
        && cadastros.AsBoolean(QStringLiteral("LTELEFONE_OBRIGATORIO"))) {
        Foco(ui->edtTelefone);
        TMensagens::Abortar(QStringLiteral("Favor informar o telefone."));
    }
    if (cdsCadastro->FieldByName(campoEmail)->AsString().isEmpty() && cadastros.AsBoolean(QStringLiteral("LEMAIL_OBRIGATORIO"))) {
        Foco(ui->edtEmail);
        TMensagens::Abortar(QStringLiteral("Favor informar o e-mail."));
    }
    // A non-blank answer is the name of a required document the person still lacks; blank means
    // none is missing. The trim keeps an answer of spaces from blocking the save.
    const QString faltante = MetodoToStr(QStringLiteral("TBD_TiposDocPessoaObrigatorios.SQLVerificarDocsObrigatorioEntidade"),
                                         {AddParamInt(QStringLiteral("CATEGORIA"), tipoEntidade),
                                          AddParamInt(parametroEntidade, ChaveCadastro())})
                                 .trimmed();
    if (!faltante.isEmpty())
        AbortarDocumento(QStringLiteral("O documento %1 é obrigatório."), faltante);
    // The documents required by the job are checked only for kinds that have a job, and not for
    // someone dismissed.
    if ((tipoEntidade == teFuncionario || tipoEntidade == teAutonomos)
        && cdsCadastro->FieldByName(campoDemitido)->AsInteger() != 1) {
        const QString doCargo = MetodoToStr(QStringLiteral("TBD_TiposDocCargoObrigatorios.SQLVerificarDocsObrigatorioCargo"),
                                            {AddParamInt(parametroEntidade, ChaveCadastro())})
                                    .trimmed();
        if (!doCargo.isEmpty())
            AbortarDocumento(QStringLiteral("O documento %1 é obrigatório para o cargo que o funcionário ocupa."), doCargo);
    }
    // The sex is asked only of natural persons; for a company the combo is hidden, and refusing it
    // would leave the user with nothing to correct.
    if (ui->cboSexo->currentIndex() < 0 && fisica) {
        Foco(ui->cboSexo);
        TMensagens::Abortar(QStringLiteral("Favor informar o sexo"));
    }
    // From here on nothing is refused; the unbound widgets are copied into the record.
    cdsCadastro->FieldByName(campoTipoPessoa)->SetAsInteger(tipoPessoa);
    // For a company these widgets are hidden, so their values are not written and the fields keep
    // what they had.
    if (fisica) {
        cdsCadastro->FieldByName(campoNascimento)->SetValue(DataDoMarcador(ui->chkDataNascimento, ui->dtpDataNascimento));
        cdsCadastro->FieldByName(campoExpedicaoRG)->SetValue(DataDoMarcador(ui->chkDataExpedicao, ui->dtpDataExpedicao));
        cdsCadastro->FieldByName(campoSexo)->SetAsInteger(ui->cboSexo->currentIndex());
    }
    // The bank account holder defaults to the person.
    if (cdsCadastro->FieldByName(QStringLiteral("TNOME_TITULAR_CONTA"))->AsString().isEmpty()) {
        cdsCadastro->FieldByName(QStringLiteral("TNOME_TITULAR_CONTA"))->SetAsString(cdsCadastro->GetStr(Ids::CampoDescricao));
        // Name and document are filled in together and only when the name is blank, so a holder
        // typed by the user keeps both values.
        cdsCadastro->FieldByName(QStringLiteral("TDOCUMENTO_TITULAR_CONTA"))->SetAsString(documento);
    }
    if (cdsCadastro->State() == dsInsert)
        cdsCadastro->FieldByName(QStringLiteral("LBLOQUEADO"))->SetAsInteger(0);
    // Only employees and the self-employed are admitted, and only the
    // dismissed have a dismissal date.
    if (tipoEntidade == teFuncionario || tipoEntidade == teAutonomos) {
        // The two kinds use different pickers for the same two fields. ControlarDadosFuncionario
        // loaded all four, but only the pair on the visible panel can have been changed by the
        // user.
        const bool autonomo = tipoEntidade == teAutonomos;
        const QDateEdit *admissao = autonomo ? ui->dtpDataInicioContrato : ui->dtpDataAdmissaoFuncionario;
        const QDateEdit *demissao = autonomo ? ui->dtpDataEncerramentoContrato : ui->dtpDataDemissaoFuncionario;
        cdsCadastro->FieldByName(campoAdmissao)->SetValue(admissao->date());
        const bool demitido = cdsCadastro->FieldByName(campoDemitido)->AsInteger() == 1;
        // Someone not dismissed is saved with a null date, which also removes an earlier one when
        // the box is unchecked. The hidden picker still holds today's date, so it must not be read
        // without looking at the box.
        cdsCadastro->FieldByName(campoDemissao)->SetValue(demitido ? QVariant(demissao->date()) : QVariant());
    }
    // Undoes the 0 that stood for an unset condition during the edit, so that null is stored and
    // not a key of 0.
    for (const QString &campo : {campoCondicaoPagar, campoCondicaoReceber}) {
        if (cdsCadastro->FieldByName(campo)->AsInteger() == 0)
            cdsCadastro->FieldByName(campo)->Clear();
    }
    cdsCadastro->FieldByName(QStringLiteral("NTIPOENTIDADE_CADASTRO"))->SetAsInteger(tipoEntidade);
}

// ---- Buttons of the personal data ---------------------------------------------------------------

void TfrmCadastroEntidades::btnLocalizarClick()
{
    // The search covers only the form's own kind. An empty result leaves the current person on
    // screen; otherwise the first key is shown.
    const TMatrizInteiro chaves = TCadastroEntidade::PesquisarEntidade(nullptr, TTiposEntidades{tipoEntidade});
    if (chaves.isEmpty())
        return;
    MostrarRegistro(chaves.constFirst());
}

void TfrmCadastroEntidades::btnAnexosClick()
{
    // Attachments are shared by several registries, so the key goes together with the constant
    // that says it belongs to this one.
    DllCadastros()->Anexos(laCadastroEntidades, ChaveCadastro());
}

void TfrmCadastroEntidades::btnProfissaoEntidadeClick()
{
    DllCadastros()->CadastroProfissoesEntidades(0, true);
    m_profissoes->reler();
}

void TfrmCadastroEntidades::btnComoNosConheceuClick()
{
    DllCadastros()->CadastroRespostasComoConheceuEmpresa();
    m_respostas->reler();
}

bool TfrmCadastroEntidades::eventFilter(QObject *objeto, QEvent *evento)
{
    // Entering a default account group opens the financial module's tree
    // of groups: payments pick debit groups, receipts credit ones.
    if (evento->type() == QEvent::FocusIn
        && (objeto == ui->cboGrupoContaPagamento || objeto == ui->cboGrupoContaRecebimento)
        && m_seletorGrupoConta) {
        // Decided before executar, because both the combo and the field that receives the group
        // depend on it; the chosen pair must stay together, or a debit group would end up in the
        // credit field.
        const bool pagamento = objeto == ui->cboGrupoContaPagamento;
        executar([this, pagamento] {
            QComboBox *combo = pagamento ? ui->cboGrupoContaPagamento : ui->cboGrupoContaRecebimento;
            SelecionarGrupoConta(combo,
                                 *cdsCadastro->FieldByName(pagamento ? QStringLiteral("NCHGRUPO_CONTA_DEBITO")
                                                                     : QStringLiteral("NCHGRUPO_CONTA_CREDITO")),
                                 pagamento ? TDebito : TCredito, true);
        });
    }
    // The event goes on to the base class even after the tree was opened, so the combo still
    // handles its focus normally.
    return TfrmCadastroPadrao::eventFilter(objeto, evento);
}

// ---- Sub-lists ----------------------------------------------------------------------------------

void TfrmCadastroEntidades::btnAdicionarEnderecoClick()
{
    // A person being registered is saved first: its addresses need its key.
    if (cdsCadastro->State() == dsInsert) {
        btnGravarClick();
        // Still inserting means the save did not go through, so there is no key to attach an
        // address to and the address form is not opened.
        if (EditandoOuInserindo())
            return;
    }
    // Arguments are the person, the address (0 for none) and whether to insert. The list is read
    // again afterwards, because the other form saves through its own dataset.
    DllCadastros()->CadastroEnderecos(ChavePessoa(), 0, true);
    m_enderecos->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnAlterarEnderecoClick()
{
    if (!m_enderecos->TemLinha())
        return;
    DllCadastros()->CadastroEnderecos(ChavePessoa(), m_enderecos->Chave(), false);
    m_enderecos->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnExcluirEnderecoClick()
{
    if (!m_enderecos->TemLinha() || !TMensagens::Questionar(QStringLiteral("Você deseja excluir o endereço selecionado?")))
        return;
    // Deletes through the sub-list's own dataset; the buttons are then recomputed, since the last
    // row may be gone.
    m_enderecos->Dados()->Delete();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnAdicionarContatoClick()
{
    // As with addresses, a person still being inserted is saved first, and a save that did not go
    // through ends here.
    if (cdsCadastro->State() == dsInsert) {
        btnGravarClick();
        if (EditandoOuInserindo())
            return;
    }
    // Here the contact comes first and the person second, the reverse of addresses and passports.
    // Both are integers, so the compiler does not notice a swap.
    DllCadastros()->CadastroContatos(0, ChavePessoa());
    m_contatos->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnEditarContatoClick()
{
    if (!m_contatos->TemLinha())
        return;
    DllCadastros()->CadastroContatos(m_contatos->Chave(), ChavePessoa());
    m_contatos->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnExcluirContatoClick()
{
    if (!m_contatos->TemLinha())
        return;
    if (!TMensagens::Questionar(QStringLiteral("Você deseja realmente excluir o contato \"%1\"?")
                                    .arg(m_contatos->Dados()->GetStr(Ids::CampoDescricao))))
        return;
    m_contatos->Dados()->Delete();
    m_contatos->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnAdicionarPassaporteClick()
{
    // Needs no save first: the button is enabled only while a stored person is being edited, so
    // ChavePessoa() already has the key.
    DllCadastros()->CadastroPassaportesEntidade(ChavePessoa(), 0, true);
    m_passaportes->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnEditarPassaporteClick()
{
    if (!m_passaportes->TemLinha())
        return;
    DllCadastros()->CadastroPassaportesEntidade(ChavePessoa(), m_passaportes->Chave(), false);
    m_passaportes->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnExcluirPassaporteClick()
{
    if (!m_passaportes->TemLinha() || !TMensagens::Questionar(QStringLiteral("Você deseja excluir o passaporte?")))
        return;
    // Deleting a passport has its own right, separate from that of changing the person. It is
    // checked after the question and before the row is touched.
    if (!PossuiPermissaoCadastros(QStringLiteral("LPASSAPORTES_EXCLUIR"))) {
        TMensagens::Erro(QStringLiteral("Você não tem permissão para excluir passaporte."));
        return;
    }
    m_passaportes->Dados()->Delete();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnAdicionarMultaClick()
{
    // The fine comes first and the person second, as with contacts; 0 stands for a new fine.
    DllCadastros()->CadastroMultas(0, ChavePessoa());
    m_multas->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnEditarMultaClick()
{
    if (!m_multas->TemLinha())
        return;
    DllCadastros()->CadastroMultas(m_multas->Chave(), ChavePessoa());
    m_multas->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnExcluirMultaClick()
{
    if (!m_multas->TemLinha() || !TMensagens::Questionar(QStringLiteral("Você deseja excluir a multa selecionada?")))
        return;
    m_multas->Dados()->Delete();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::AbrirDocumento(int aChave, bool aSomenteDocumentos)
{
    {
        // The inner block destroys the form before the list is read again. Key 0 starts a new
        // document, and the flag restricts the form to documents.
        TfrmDocsExamesVacinasFuncionarios documento(this, ChavePessoa(), aChave, aSomenteDocumentos);
        documento.exec();
    }
    m_documentos->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::ExcluirDocumento()
{
    if (!m_documentos->TemLinha())
        return;
    // The question names the computed type of the selected row, for example "Exame".
    if (!TMensagens::Questionar(QStringLiteral("Você deseja excluir o %1?").arg(m_documentos->Dados()->GetStr(QStringLiteral("CLC_TIPO")))))
        return;
    m_documentos->Dados()->Delete();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::AbrirAdvertencia(int aChave)
{
    {
        // Key 0 starts a new warning. As with documents, the form is gone before the list is
        // refreshed.
        TfrmAdvertenciasFuncionarios advertencia(this, ChavePessoa(), aChave);
        advertencia.exec();
    }
    m_advertencias->Atualizar();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnExcluirAdvertenciasClick()
{
    if (!m_advertencias->TemLinha() || !TMensagens::Questionar(QStringLiteral("Você deseja excluir a advertência?")))
        return;
    m_advertencias->Dados()->Delete();
    AtualizarBotoesListas();
}

void TfrmCadastroEntidades::btnControleRegistroPontoClick()
{
    if (!TemRegistro())
        return;
    // The entry is a pointer that may be null when the module does not offer it, so it is tested
    // again at the click and not only when the button was enabled.
    if (TMetodosFuncionarios *funcionarios = DllFuncionarios(); funcionarios->ControleRegistroPonto)
        funcionarios->ControleRegistroPonto(ChaveCadastro());
}

// ---- Entries --------------------------------------------------------------------------------------

namespace {
// Shared by the entries below, which differ only in the kind they pass. The form is local to the
// call and is destroyed when its modal loop ends, so each opening starts afresh.
void AbrirCadastroEntidades(TTipoEntidade tipo)
{
    ExecutarEntrada([tipo] {
        TfrmCadastroEntidades formulario(QApplication::activeWindow(), tipo);
        formulario.exec();
    });
}
} // namespace

void CadastroClientes() { AbrirCadastroEntidades(teCliente); }
void CadastroFornecedores() { AbrirCadastroEntidades(teFornecedor); }
void CadastroVendedores() { AbrirCadastroEntidades(teVendedor); }
void CadastroFuncionarios() { AbrirCadastroEntidades(teFuncionario); }
void CadastroFabricantes() { AbrirCadastroEntidades(teFabricante); }
void CadastroSocios() { AbrirCadastroEntidades(teSocio); }
void CadastroAutonomos() { AbrirCadastroEntidades(teAutonomos); }
