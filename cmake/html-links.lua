-- A pandoc filter for the web pages of the Windows zip: each link to a page (NAME.md) leads to
-- its web page (NAME.html), and each link to a source file to the web page that shows it
-- (NAME.cpp.html), and each link to a folder to its page (FOLDER/index.html), as a browser
-- shows a bare folder as the system's listing of it. A link to a file the zip does not hold (its top entries are SUITE_SHIPPED, blank-separated)
-- becomes its text, in code type, so that no link of the zip leads nowhere.
local folder = os.getenv('SUITE_PAGE_FOLDER') or ''
local shipped = {}
for entry in (os.getenv('SUITE_SHIPPED') or ''):gmatch('%S+') do
  shipped[entry] = true
end
local shown = { cpp = true, h = true, patch = true, manifest = true, rc = true }

-- The link's path from the zip's top, its "." and ".." steps taken out; nil above the top.
local function fromTop(path)
  local parts = {}
  for part in ((folder ~= '' and folder .. '/' or '') .. path):gmatch('[^/]+') do
    if part == '..' then
      if #parts == 0 then return nil end
      table.remove(parts)
    elseif part ~= '.' then
      table.insert(parts, part)
    end
  end
  return parts
end

function Link(link)
  local target = link.target
  if target:match('^%a[%w+.-]*:') or target:sub(1, 1) == '#' then
    return link
  end
  local path, anchor = target:match('^([^#]*)(.*)$')
  local parts = fromTop(path)
  if parts == nil or #parts == 0 or not shipped[parts[1]] then
    return pandoc.Code(pandoc.utils.stringify(link.content))
  end
  local extension = path:match('%.(%w+)$')
  if path:sub(-1) == '/' then
    path = path .. 'index.html'
  elseif extension == 'md' then
    path = path:gsub('%.md$', '.html')
  elseif extension and shown[extension] then
    path = path .. '.html'
  end
  link.target = path .. anchor
  return link
end
